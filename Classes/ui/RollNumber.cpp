#include "ui/RollNumber.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/TextureCache.h"

namespace {
constexpr const char* kTickKey = "RollNumber::updateNumber";
}

RollNumber* RollNumber::create() {
    return engine::createWith<RollNumber>([](RollNumber& number) { return number.init(); });
}

RollNumber* RollNumber::createWithStrip(engine::Texture2D* strip) {
    return engine::createWith<RollNumber>([&](RollNumber& digit) { return digit.initWithStrip(strip); });
}

bool RollNumber::init() {
    // Without the strip the digit still counts; it just draws nothing (the cache logs the miss).
    return initWithStrip(engine::TextureCache::getInstance()->addImage(kStripFile));
}

bool RollNumber::initWithStrip(engine::Texture2D* strip) {
    if (!engine::Sprite::init()) return false;
    if (strip != nullptr) setTexture(strip);
    showWindow(position);
    return true;
}

void RollNumber::showWindow(int top) {
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    setTextureRect(
        engine::Rect(0.0f, static_cast<float>(top) / scale, kCellWidth / scale, kCellHeight / scale));
}

void RollNumber::setNumber(int digit, bool up) {
    number = digit;
    upDirection = up;
    target = kCellHeight * digit + kFirstDigitTop;
    if (!scheduled) {
        schedule([this](float dt) { updateNumber(dt); }, kTickInterval, kTickKey);
        scheduled = true;
    }
}

void RollNumber::updateNumber(float dt) {
    if (moved && position == target) {
        if (scheduled) unschedule(kTickKey);
        moved = false;
        scheduled = false;
        return;
    }
    if (upDirection) {
        position += kStep;
        if (position > kWrapAbove) position = kFirstDigitTop;
    } else {
        position -= kStep;
        if (position <= kWrapAtOrBelow) position = kLastDigitTop;
    }
    showWindow(std::min(position, kLastDigitTop));
    moved = true;
}
