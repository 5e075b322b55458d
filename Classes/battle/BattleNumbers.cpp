/*
 * Lays out a number as a row of digit sprites, each starting where the scaled width of the one
 * before ends.
 */
#include "battle/BattleNumbers.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/draw/Sprite.h"

engine::Node* BattleNumbers::digitRow(const char* frameFormat, long long n, float scale, float left) {
    // A minus sign would ask for frame -3 below, so negative values are drawn as 0.
    const std::string digits = std::to_string(std::max(0LL, n));
    engine::Node* row = engine::Node::create();
    float x = left;
    float height = 0;
    for (char digit : digits) {
        char name[64];
        std::snprintf(name, sizeof name, frameFormat, digit - '0');
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        // One missing digit frame gives up the whole row, so callers must expect null.
        if (sprite == nullptr) return nullptr;
        const engine::Size size = sprite->getContentSize();
        sprite->setScale(scale);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(x, 0);
        row->addChild(sprite);
        // With left 4, scale 0.5 and digits 10 wide, 25 puts its digits at 4 and 9 and the row is
        // 14 wide.
        x += size.width * scale;
        height = std::max(height, size.height * scale);
    }
    row->setContentSize(engine::Size(x, height));
    return row;
}
