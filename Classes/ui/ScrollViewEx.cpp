#include "ui/ScrollViewEx.h"

#include <cmath>

#include "app/CUtility.h"
#include "app/GameLayerBase.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TargetedTouchDelegate.h"
#include "engine/core/Touch.h"
#include "ui/UiKit.h"

ScrollViewEx* ScrollViewEx::create(const engine::Size& viewSize, engine::Node* container) {
    if (container == nullptr) container = GameLayerBase::create();
    if (container == nullptr) return nullptr;
    return engine::createWith<ScrollViewEx>(
        [&](ScrollViewEx& view) { return view.initWithViewSize(viewSize, container); });
}

float ScrollViewEx::getTableScaleX() const {
    return CUtility::getParentScaleX(this);
}

float ScrollViewEx::getTableScaleY() const {
    return CUtility::getParentScaleY(this);
}

// With content 500 high in a view of 200, h is 300: an offset of -300 gives 0, -75 gives 0.75 and
// 0 gives 1. Content shorter than the view gives 0, and an exact fit returns 1 before the division
// by zero. The result is not clamped, so an offset of -330 gives -0.1.
float ScrollViewEx::getPercentOffset() const {
    const float h = container_->getContentSize().height - viewSize_.height;
    if (h < 0.0f) return 0.0f;
    if (h == 0.0f) return 1.0f;
    return (h - std::fabs(getContentOffset().y)) / h;
}

// Takes the position as the lower-left corner and extends right and up from it. Rotation is not
// taken into account.
engine::Rect ScrollViewEx::hitArea() const {
    const engine::Vec2 origin =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return engine::Rect(
        origin, engine::Size(viewSize_.width * getTableScaleX(), viewSize_.height * getTableScaleY()));
}

bool ScrollViewEx::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    touchDownLocation = touch->getLocation();
    if (!isVisible()) return false;
    if (touches_.size() >= 2 || touchMoved_ || !hitArea().containsPoint(touch->getLocation())) {
        engine::log(engine::LogLevel::Debug, "ScrollViewEx", "touch refused: %zu tracked, moved %d",
                    touches_.size(), touchMoved_ ? 1 : 0);
        return false;
    }
    trackTouch(touch);
    // A second finger is tracked but not offered to the container. The target is cleared first, so
    // one left from an earlier gesture cannot receive this touch.
    if (touches_.size() == 1) {
        forwardTarget = nullptr;
        if (auto* target = dynamic_cast<engine::TargetedTouchDelegate*>(container_)) {
            if (target->ccTouchBegan(touch, nullptr)) forwardTarget = target;
        }
    }
    return true;
}

void ScrollViewEx::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touches_.size() != 1) return;
    engine::ScrollView::ccTouchMoved(touch, event);
    // A drag along the view's direction (sideways for the horizontal tables) is no press.
    const engine::Vec2 moved = touch->getLocation() - touchDownLocation;
    const float along = getDirection() == Direction::Vertical ? moved.y : moved.x;
    // Measured from the touch-down point on each move, not latched: 8 points along sets the flag,
    // and coming back to 3 clears it.
    myTouchedMoved = std::fabs(along) > UiKit::points(5);
    lastMoveLocation = touch->getLocation();
}

void ScrollViewEx::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::ScrollView::ccTouchEnded(touch, event);
    if (touches_.empty() && !touchMoved_ && forwardTarget != nullptr) {
        engine::TargetedTouchDelegate* target = forwardTarget;
        // Cleared before the call, so that code run by the target's handler finds no press still
        // pending here.
        forwardTarget = nullptr;
        target->ccTouchEnded(touch, event);
    }
    myTouchedMoved = false;
}

void ScrollViewEx::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // Done before the base class handles the cancellation, because the test needs the touch to be
    // still tracked.
    if (forwardTarget != nullptr && touches_.size() == 1 && hasTouch(touch)) {
        forwardTarget->ccTouchCancelled(touch, event);
        forwardTarget = nullptr;
    }
    engine::ScrollView::ccTouchCancelled(touch, event);
    myTouchedMoved = false;
}
