#include "battle/BattleNumbers.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"

engine::Node* BattleNumbers::digitRow(const char* frameFormat, long long n, float scale, float left) {
    const std::string digits = std::to_string(std::max(0LL, n));
    engine::Node* row = engine::Node::create();
    float x = left;
    float height = 0;
    for (char digit : digits) {
        char name[64];
        std::snprintf(name, sizeof name, frameFormat, digit - '0');
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        if (sprite == nullptr) return nullptr;
        const engine::Size size = sprite->getContentSize();
        sprite->setScale(scale);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(x, 0);
        row->addChild(sprite);
        x += size.width * scale;
        height = std::max(height, size.height * scale);
    }
    row->setContentSize(engine::Size(x, height));
    return row;
}

engine::Node* BattleNumbers::stripNumber(const std::string& picture, float digitWidth, float digitHeight,
                                         long long n) {
    engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage(picture);
    if (strip == nullptr) return nullptr;
    const std::string digits = std::to_string(std::max(0LL, n));
    engine::Node* row = engine::Node::create();
    float x = 0;
    for (char digit : digits) {
        const engine::Rect rect((digit - '0') * digitWidth, 0, digitWidth, digitHeight);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(strip, rect);
        if (sprite == nullptr) return nullptr;
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(x, 0);
        row->addChild(sprite);
        x += digitWidth;
    }
    row->setContentSize(engine::Size(x, digitHeight));
    return row;
}
