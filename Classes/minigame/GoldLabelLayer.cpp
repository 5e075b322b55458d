#include "minigame/GoldLabelLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/CreateHelper.h"
#include "engine/draw/Sprite.h"

GoldLabelLayer* GoldLabelLayer::create(int number) {
    return engine::createWith<GoldLabelLayer>(
        [&](GoldLabelLayer& label) { return label.initWithNumber(number); });
}

bool GoldLabelLayer::initWithNumber(int number) {
    return initWithFormat("OrangeNum_%d.png", 0.8f, number);
}

bool GoldLabelLayer::initWithFormat(const char* frameFormat, float scale, int number) {
    if (!engine::Layer::init()) return false;
    frameFormat_ = frameFormat;
    // A label is placed like a sprite, by its anchor point, not filling the window as a layer does.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setScale(scale);
    SetNumber(number);
    return true;
}

void GoldLabelLayer::SetNumber(int number) {
    number_ = std::max(0, number);
    removeAllChildren();
    const std::string digits = std::to_string(number_);
    float x = 0;
    float height = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, frameFormat_.c_str(), digits[i] - '0');
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(name);
        if (digit == nullptr) continue;
        const engine::Size size = digit->getContentSize();
        digit->setAnchorPoint(engine::Vec2(0, 0));
        digit->setPosition(x, 0);
        addChild(digit, 0, static_cast<int>(i));
        x += size.width;
        height = std::max(height, size.height);
    }
    setContentSize(engine::Size(x, height));
}
