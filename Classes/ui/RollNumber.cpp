#include "ui/RollNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/TextureCache.h"

namespace {
// Rounding slack for the time owed, so that 0.03 s of float frames is three steps and not two.
constexpr float kOwedSlack = 1e-4f;
}  // namespace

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
    // The strip is measured in pixels and the rectangle in points: at a scale of 2 the window is
    // 9.5 x 11.
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    setTextureRect(
        engine::Rect(0.0f, static_cast<float>(top) / scale, kCellWidth / scale, kCellHeight / scale));
}

RollNumber::~RollNumber() {
    if (scheduled) engine::Director::getInstance()->getScheduler()->unschedule(tickKey(), nullptr);
}

std::string RollNumber::tickKey() const {
    return "RollNumber::updateNumber@" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void RollNumber::setNumber(int digit, bool up) {
    number = digit;
    upDirection = up;
    target = kCellHeight * digit + kFirstDigitTop;
    if (!scheduled) {
        // A free-standing timer, not one of the node's: a battle that pauses its layers for a
        // mini game or a window would otherwise freeze the balance between two digits.
        engine::Director::getInstance()->getScheduler()->schedule(
            [this](float dt) { updateNumber(dt); }, nullptr, kTickInterval, engine::Scheduler::REPEAT_FOREVER,
            0.0f, false, tickKey());
        scheduled = true;
        owed = 0.0f;
    }
}

void RollNumber::updateNumber(float dt) {
    // The tick fires at most once a frame, so a frame longer than the tick interval scrolls by
    // as many steps as the time it covered: a full turn takes 1.1 s whatever the frame rate.
    owed += dt;
    const int steps = std::max(1, static_cast<int>(std::floor((owed + kOwedSlack) / kTickInterval)));
    owed = std::max(0.0f, owed - static_cast<float>(steps) * kTickInterval);
    for (int i = 0; i < steps && scheduled; ++i) step();
}

void RollNumber::step() {
    if (moved && position == target) {
        if (scheduled) engine::Director::getInstance()->getScheduler()->unschedule(tickKey(), nullptr);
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
