#include "engine/controls/ControlSlider.h"

#include <algorithm>

#include "engine/controls/Menu.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Sprite.h"

namespace engine {

ControlSlider* ControlSlider::create(const std::string& backgroundFile, const std::string& progressFile,
                                     const std::string& thumbFile) {
    Sprite* background = Sprite::create(backgroundFile);
    Sprite* progress = Sprite::create(progressFile);
    Sprite* thumb = Sprite::create(thumbFile);
    if (!background || !progress || !thumb) {
        log(LogLevel::Error, "ControlSlider", "slider pictures \"%s\", \"%s\", \"%s\": one did not load",
            backgroundFile.c_str(), progressFile.c_str(), thumbFile.c_str());
        return nullptr;
    }
    return create(background, progress, thumb);
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    return createWith<ControlSlider>(
        [&](ControlSlider& slider) { return slider.initWithSprites(background, progress, thumb); });
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
    if (!background || !progress || !thumb || !Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    background_ = background;
    progress_ = progress;
    thumb_ = thumb;
    // Remembers the uncropped rectangle. It has to be read before layout narrows the sprite's own
    // one.
    progressRect_ = progress->getTextureRect();
    setContentSize(background->getContentSize());
    background_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Anchored at the left edge, so the cropped picture grows from the left end of the slider.
    progress_->setAnchorPoint(Vec2(0.0f, 0.5f));
    thumb_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(background_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    setTouchPriority(Menu::kDefaultHandlerPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    // Set directly rather than through setValue, so creation does not call the callback.
    value_ = minimumValue_;
    layout();
    return true;
}

// Places the thumb and crops the progress picture from the current value. With range 0 to 10,
// value 2.5 and width 200, the share is 0.25, so the thumb sits at x 50 and the picture is at most
// 50 wide. Cropping starts from the saved rectangle each time, so the picture can grow again.
void ControlSlider::layout() {
    const Size size = getContentSize();
    background_->setPosition(Vec2(size.width / 2, size.height / 2));
    const float range = maximumValue_ - minimumValue_;
    const float percent = range > 0.0f ? std::clamp((value_ - minimumValue_) / range, 0.0f, 1.0f) : 0.0f;
    const float x = percent * size.width;
    thumb_->setPosition(Vec2(x, size.height / 2));
    progress_->setPosition(Vec2(0.0f, size.height / 2));
    Rect rect = progressRect_;
    rect.size.width = std::min(progressRect_.size.width, x);
    progress_->setTextureRect(rect);
}

void ControlSlider::setValue(float value) {
    // std::clamp needs its lower bound not above the upper one, which the inner max ensures. With
    // allowed limits 8 and 5, the value becomes 8.
    value = std::clamp(value, minimumAllowedValue_, std::max(minimumAllowedValue_, maximumAllowedValue_));
    const bool changed = value != value_;
    value_ = value;
    layout();
    // Called after the value and the pictures are updated, and only if the clamped value differs.
    // Dragging on past an allowed limit does not repeat the call.
    if (changed && callback_) callback_(this, value_);
}

// Also resets the lower allowed limit, so a narrower limit has to be set after this call. The
// range is kept from being empty: a minimum of 10 with a maximum of 10 moves the maximum to 11.
// The last call brings the old value into the new range.
void ControlSlider::setMinimumValue(float value) {
    minimumValue_ = value;
    minimumAllowedValue_ = value;
    if (minimumValue_ >= maximumValue_) maximumValue_ = maximumAllowedValue_ = minimumValue_ + 1.0f;
    setValue(value_);
}

void ControlSlider::setMaximumValue(float value) {
    maximumValue_ = value;
    maximumAllowedValue_ = value;
    if (maximumValue_ <= minimumValue_) minimumValue_ = minimumAllowedValue_ = maximumValue_ - 1.0f;
    setValue(value_);
}

void ControlSlider::setMinimumAllowedValue(float value) {
    minimumAllowedValue_ = std::max(value, minimumValue_);
    setValue(value_);
}

void ControlSlider::setMaximumAllowedValue(float value) {
    maximumAllowedValue_ = std::min(value, maximumValue_);
    setValue(value_);
}

void ControlSlider::setEnabled(bool enabled) {
    enabled_ = enabled;
    thumb_->setOpacity(enabled ? 255 : 128);
}

// The inverse of the mapping in layout: x 50 on a width of 200 with range 0 to 10 gives 2.5.
// Positions beyond either end give the end value, so a drag may leave the slider.
float ControlSlider::valueForLocation(const Vec2& location) const {
    const float width = getContentSize().width;
    const float percent = width > 0.0f ? std::clamp(location.x / width, 0.0f, 1.0f) : 0.0f;
    return minimumValue_ + percent * (maximumValue_ - minimumValue_);
}

bool ControlSlider::isTouchInside(Touch* touch) const {
    const Vec2 local = convertTouchToNodeSpace(touch);
    const Size size = getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return true;
    // The thumb is tested separately because it sticks out at the ends: at the minimum its centre
    // is at x 0 and its left half lies outside the slider. Its bounding box is in the slider's
    // space, as is the touch point.
    const Rect thumb = thumb_->getBoundingBox();
    return thumb.containsPoint(local);
}

void ControlSlider::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool ControlSlider::ccTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isVisible() || !isTouchInside(touch)) return false;
    // A hidden ancestor hides the slider too, so each one up to the root is checked.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    tracking_ = true;
    thumb_->setColor(Color3B(127, 127, 127));
    // The value jumps to the touched position at once, without waiting for a move.
    setValue(valueForLocation(convertTouchToNodeSpace(touch)));
    return true;
}

void ControlSlider::ccTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    setValue(valueForLocation(convertTouchToNodeSpace(touch)));
}

void ControlSlider::ccTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    thumb_->setColor(Color3B::WHITE);
    setValue(valueForLocation(convertTouchToNodeSpace(touch)));
}

// Keeps the value last set by the drag; the cancelled touch's position is not used.
void ControlSlider::ccTouchCancelled(Touch*, Event*) {
    tracking_ = false;
    thumb_->setColor(Color3B::WHITE);
}

}  // namespace engine
