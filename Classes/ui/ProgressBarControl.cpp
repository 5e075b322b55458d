#include "ui/ProgressBarControl.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"

ProgressBarControl* ProgressBarControl::createWithSprites(engine::Sprite* background, engine::Sprite* fill) {
    return engine::createWith<ProgressBarControl>(
        [&](ProgressBarControl& bar) { return bar.initWithNodes(background, fill); });
}

bool ProgressBarControl::initWithNodes(engine::Sprite* background, engine::Sprite* fill) {
    if (background == nullptr || fill == nullptr) {
        engine::log(engine::LogLevel::Warn, "ProgressBarControl",
                    "a bar needs its track and its fill picture");
        return false;
    }
    if (!engine::Node::init()) return false;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The track goes first because it sets the content size, which the fill's vertical position
    // depends on.
    setBackgroundSprite(background);
    setProgressSprite(fill);
    return true;
}

void ProgressBarControl::setBackgroundSprite(engine::Sprite* background) {
    if (background == nullptr) return;
    if (background_ != nullptr) removeChild(background_, true);
    background_ = background;
    setContentSize(background->getContentSize());
    background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background, 0);
    if (fill_ != nullptr) {
        fill_->setPosition(0, getContentSize().height / 2);
        updateProgress();
    }
}

void ProgressBarControl::setProgressSprite(engine::Sprite* fill) {
    if (fill == nullptr) return;
    if (fill_ != nullptr) removeChild(fill_, true);
    fill_ = fill;
    // Kept uncropped, since every later crop is measured from this rectangle and not from the
    // current one.
    fillRect_ = fill->getTextureRect();
    fill->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    fill->setPosition(0, getContentSize().height / 2);
    addChild(fill, 1);
    updateProgress();
}

void ProgressBarControl::setValue(float value) {
    // The cut is permanent: 8 under a maximum of 5 becomes 5 and stays 5 if the maximum is raised
    // later. Values below the minimum are stored as given.
    value_ = std::min(value, maximum_);
    updateProgress();
}

void ProgressBarControl::setMinValue(float minimum) {
    minimum_ = minimum;
    // Pushes the other limit away to keep a positive range: a minimum of 5 against a maximum of 1
    // makes the maximum 6.
    if (minimum_ >= maximum_) maximum_ = minimum_ + 1.0f;
    setValue(value_);
}

void ProgressBarControl::setMaxValue(float maximum) {
    maximum_ = maximum;
    if (maximum_ <= minimum_) minimum_ = maximum_ - 1.0f;
    setValue(value_);
}

float ProgressBarControl::getPercent() const {
    const float range = maximum_ - minimum_;
    if (range < 0.0f) return 0.0f;
    // Avoids dividing by zero; for very large floats the setters' step of 1 can vanish in rounding
    // and leave both limits equal.
    if (range == 0.0f) return value_ >= maximum_ ? 1.0f : 0.0f;
    return std::clamp((value_ - minimum_) / range, 0.0f, 1.0f);
}

void ProgressBarControl::updateProgress() {
    if (fill_ == nullptr || background_ == nullptr) return;
    // With a track 200 wide and a fill 180 wide, 50% shows 100, while 95% would need 190 and stops
    // at 180.
    const float width = std::min(getPercent() * background_->getContentSize().width, fillRect_.size.width);
    fill_->setTextureRect(engine::Rect(fillRect_.origin.x, fillRect_.origin.y, width, fillRect_.size.height),
                          fill_->isTextureRectRotated(), engine::Size(width, fillRect_.size.height));
}
