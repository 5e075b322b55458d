#include "engine/controls/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallFunc.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/MoveTo.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Renderer.h"

namespace engine {
namespace {

constexpr const char* kDecelerateKey = "ScrollView.decelerate";
constexpr const char* kAnimatedScrollKey = "ScrollView.animatedScroll";
constexpr int kOffsetActionTag = 0x5C01;

}  // namespace

ScrollView* ScrollView::create() {
    return createWith<ScrollView>([&](ScrollView& view) { return view.init(); });
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWith<ScrollView>(
        [&](ScrollView& view) { return view.initWithViewSize(viewSize, container); });
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200), nullptr);
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        container = Layer::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(Vec2(0.0f, 0.0f));
    }
    setContainer(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    // The delegate, direction and zoom limits are reset from here on, so a subclass must set its
    // own values after this call returns.
    touches_.clear();
    delegate_ = nullptr;
    bounceable_ = true;
    clippingToBounds_ = true;
    direction_ = Direction::Both;
    minScale_ = maxScale_ = 1.0f;
    return true;
}

void ScrollView::setContainer(Node* container) {
    // Null is ignored, so a container once set can be replaced but not removed. The old one is
    // removed with cleanup, along with the content it holds.
    if (!container || container == container_) return;
    if (container_) Layer::removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    // A zero anchor makes the position the container's lower left corner, which the offset limits
    // and the zoom arithmetic rely on.
    container_->setAnchorPoint(Vec2(0.0f, 0.0f));
    Layer::addChild(container_);
    container_->setPosition(Vec2(0.0f, 0.0f));
    updateInset();
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // The base version is named because this class's own setContentSize() resizes the container
    // instead of the view.
    Layer::setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const {
    return container_->getContentSize();
}

void ScrollView::setContentSize(const Size& size) {
    // Before a container exists, the size can only go to the layer itself.
    if (!container_) {
        Layer::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    updateInset();
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0.0f, 0.0f);
}

// Gives the position at which the content's top right corner meets that of the view. With a view
// 200 high and content 500 high, y is -300 at scale 1 and -800 at scale 2. Content smaller than
// the view gives a positive value, above the maximum of zero.
Vec2 ScrollView::minContainerOffset() const {
    const Size& size = container_->getContentSize();
    return Vec2(viewSize_.width - size.width * container_->getScaleX(),
                viewSize_.height - size.height * container_->getScaleY());
}

void ScrollView::updateInset() {
    if (!container_) return;
    maxInset_ = maxContainerOffset();
    minInset_ = minContainerOffset();
    // With bouncing on, a drag may pass the normal limits by a share of the view size;
    // relocateContainer() later undoes the excess.
    if (bounceable_) {
        maxInset_ = Vec2(maxInset_.x + viewSize_.width * kBounceFactor,
                         maxInset_.y + viewSize_.height * kBounceFactor);
        minInset_ = Vec2(minInset_.x - viewSize_.width * kBounceFactor,
                         minInset_.y - viewSize_.height * kBounceFactor);
    }
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::notifyScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    Vec2 target = offset;
    // Without bouncing the target is held to the normal range. The lower limit is applied last, so
    // it wins when the content is smaller than the view: with limits 100 and 0, the result is 100.
    // The animated path above does not clamp.
    if (!bounceable_) {
        const Vec2 lo = minContainerOffset();
        const Vec2 hi = maxContainerOffset();
        target.x = std::max(lo.x, std::min(hi.x, target.x));
        target.y = std::max(lo.y, std::min(hi.y, target.y));
    }
    container_->setPosition(target);
    notifyScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    // Stopping the earlier move also drops its closing callback, which would otherwise end the
    // notifications of the new move.
    container_->stopActionByTag(kOffsetActionTag);
    Action* move = Sequence::create(MoveTo::create(duration, offset), CallFunc::create([this] {
                                        animatingOffset_ = false;
                                        unschedule(kAnimatedScrollKey);
                                        notifyScroll();
                                    }));
    move->setTag(kOffsetActionTag);
    animatingOffset_ = true;
    container_->runAction(move);
    // The move action sets the container's position directly, bypassing setContentOffset(), so a
    // scheduled callback tells the delegate about the steps in between.
    schedule(
        [this](float) {
            // A drag reports its own position changes, so these notifications end once one begins.
            if (dragging_) {
                unschedule(kAnimatedScrollKey);
                return;
            }
            notifyScroll();
        },
        kAnimatedScrollKey);
}

void ScrollView::setZoomScale(float scale) {
    scale = std::max(minScale_, std::min(maxScale_, scale));
    if (container_->getScale() == scale) return;
    // Zoom about the middle of the view (or of the fingers while zooming).
    const Vec2 center = touchLength_ == 0.0f ? Vec2(viewSize_.width / 2, viewSize_.height / 2) : touchPoint_;
    // The same view point is converted to container space before and after scaling, and the
    // difference moves the container back under it. Going from scale 1 to 2 about (100, 100) with
    // the container at (0, 0), the point changes from (100, 100) to (50, 50). The shift is (-100,
    // -100), and content point 100 is again drawn at -100 + 100 * 2 = 100.
    const Vec2 before = container_->convertToNodeSpace(convertToWorldSpace(center));
    container_->setScale(scale);
    const Vec2 after = container_->convertToNodeSpace(convertToWorldSpace(center));
    const Vec2 shift = Vec2((after.x - before.x) * scale, (after.y - before.y) * scale);
    // The limits depend on the scale, so later drags need fresh insets.
    updateInset();
    setContentOffset(Vec2(container_->getPosition().x + shift.x, container_->getPosition().y + shift.y));
    if (delegate_) delegate_->scrollViewDidZoom(this);
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (!animated) {
        setZoomScale(scale);
        return;
    }
    container_->runAction(ScaleTo::create(kAnimationDuration, scale));
}

float ScrollView::getZoomScale() const {
    return container_->getScale();
}

// The node must be a child of the container, since its bounding box is compared in container
// coordinates. The view is mapped there by undoing offset and scale: offset (-100, -50) at scale 2
// with a 200 by 200 view gives a rectangle at (50, 25) of size 100 by 100.
bool ScrollView::isNodeVisible(Node* node) const {
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    const Rect visible(-offset.x / scale, -offset.y / scale, viewSize_.width / scale,
                       viewSize_.height / scale);
    return visible.intersectsRect(node->getBoundingBox());
}

bool ScrollView::isDecelerating() const {
    return isScheduled(kDecelerateKey);
}

Rect ScrollView::getViewRect() const {
    const Vec2 origin = convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Vec2 corner = convertToWorldSpace(Vec2(viewSize_.width, viewSize_.height));
    // Taking the minimum and the absolute differences keeps the rectangle valid when a parent
    // mirrors the view with a negative scale.
    return Rect(std::min(origin.x, corner.x), std::min(origin.y, corner.y), std::fabs(corner.x - origin.x),
                std::fabs(corner.y - origin.y));
}

// ---- touches -----------------------------------------------------------------------------------

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool ScrollView::hasTouch(Touch* touch) const {
    return std::find(touches_.begin(), touches_.end(), touch) != touches_.end();
}

void ScrollView::removeTouch(Touch* touch) {
    touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
}

bool ScrollView::ccTouchBegan(Touch* touch, Event*) {
    if (!isVisible()) return false;
    // A second finger is accepted only while the first has not moved, so a drag under way cannot
    // turn into a zoom. Touches that start outside the view are refused.
    if (touches_.size() >= 2 || touchMoved_ || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    trackTouch(touch);
    return true;
}

void ScrollView::trackTouch(Touch* touch) {
    if (!hasTouch(touch)) touches_.push_back(touch);
    // The first finger starts a drag and stops a running glide. A second one ends the drag and
    // records the midpoint and distance as the base for zooming.
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2(0.0f, 0.0f);
        touchLength_ = 0.0f;
        stopDeceleration();
    } else if (touches_.size() == 2) {
        const Vec2 a = convertTouchToNodeSpace(touches_[0]);
        const Vec2 b = convertTouchToNodeSpace(touches_[1]);
        touchPoint_ = Vec2((a.x + b.x) / 2, (a.y + b.y) / 2);
        // The distance is taken in container space, so it shrinks as the content is scaled up;
        // ccTouchMoved() depends on this.
        const Vec2 ca = container_->convertTouchToNodeSpace(touches_[0]);
        const Vec2 cb = container_->convertTouchToNodeSpace(touches_[1]);
        touchLength_ = std::hypot(ca.x - cb.x, ca.y - cb.y);
        dragging_ = false;
    }
}

void ScrollView::ccTouchMoved(Touch* touch, Event*) {
    if (!isVisible() || !hasTouch(touch)) return;
    if (touches_.size() == 1 && dragging_) {
        touchMoved_ = true;
        const Vec2 newPoint = convertTouchToNodeSpace(touch);
        Vec2 move(newPoint.x - touchPoint_.x, newPoint.y - touchPoint_.y);
        // This is updated before the bounds check so that movement outside the view is discarded.
        // Otherwise the content would jump by the whole distance when the finger came back.
        touchPoint_ = newPoint;
        if (!getViewRect().containsPoint(touch->getLocation())) return;
        if (direction_ == Direction::Vertical) move.x = 0.0f;
        if (direction_ == Direction::Horizontal) move.y = 0.0f;
        const Vec2 position = container_->getPosition();
        // The insets already include the bounce margin when bouncing is on.
        const float x = std::max(minInset_.x, std::min(maxInset_.x, position.x + move.x));
        const float y = std::max(minInset_.y, std::min(maxInset_.y, position.y + move.y));
        // The last step, with the locked axis zeroed, becomes the starting speed of the glide.
        scrollDistance_ = move;
        setContentOffset(Vec2(x, y));
    } else if (touches_.size() == 2 && !dragging_) {
        const Vec2 ca = container_->convertTouchToNodeSpace(touches_[0]);
        const Vec2 cb = container_->convertTouchToNodeSpace(touches_[1]);
        const float length = std::hypot(ca.x - cb.x, ca.y - cb.y);
        // Zooming keeps the container distance between the fingers at its starting value. Fingers
        // 100 apart at scale 1 that spread to 150 give scale 1.5; the next event then measures 150
        // / 1.5 = 100 and leaves the scale alone. A starting distance of zero is skipped to avoid
        // dividing by it.
        if (touchLength_ > 0.0f) setZoomScale(getZoomScale() * length / touchLength_);
    }
}

void ScrollView::ccTouchEnded(Touch* touch, Event*) {
    if (!isVisible() || !hasTouch(touch)) return;
    // This must come before the touch is removed, while the count is still 1. The glide checks
    // dragging_ on its first step, and that flag is cleared below. When one finger of a zoom is
    // lifted, the other neither drags nor zooms, because dragging_ stays false.
    if (touches_.size() == 1 && touchMoved_) startDeceleration();
    removeTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void ScrollView::ccTouchCancelled(Touch* touch, Event*) {
    if (!isVisible()) return;
    // A cancelled touch is dropped without starting a glide.
    removeTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void ScrollView::startDeceleration() {
    schedule([this](float dt) { deaccelerateScrolling(dt); }, kDecelerateKey);
}

void ScrollView::stopDeceleration() {
    unschedule(kDecelerateKey);
}

// Moves the container by the last distance and then reduces that distance by a constant factor.
// The elapsed time is ignored, so the speed depends on how often this is called.
void ScrollView::deaccelerateScrolling(float) {
    if (dragging_) {
        stopDeceleration();
        return;
    }
    const Vec2 position = container_->getPosition();
    Vec2 moved(position.x + scrollDistance_.x, position.y + scrollDistance_.y);
    const Vec2 hi = bounceable_ ? maxInset_ : maxContainerOffset();
    const Vec2 lo = bounceable_ ? minInset_ : minContainerOffset();
    moved.x = std::max(lo.x, std::min(hi.x, moved.x));
    moved.y = std::max(lo.y, std::min(hi.y, moved.y));
    scrollDistance_ = Vec2(scrollDistance_.x * kDeceleration, scrollDistance_.y * kDeceleration);
    setContentOffset(moved);
    const bool slow =
        std::fabs(scrollDistance_.x) <= kStopDistance && std::fabs(scrollDistance_.y) <= kStopDistance;
    const bool atEnd = moved.x >= hi.x || moved.x <= lo.x || moved.y >= hi.y || moved.y <= lo.y;
    // With a single scroll direction, only the limits of that axis end the glide. A horizontal
    // view whose content is exactly as high as the view has equal y limits when not bouncing, so y
    // is at its limit on every step.
    const bool movesAlongAxis =
        direction_ == Direction::Both ||
        (direction_ == Direction::Horizontal && (moved.x >= hi.x || moved.x <= lo.x)) ||
        (direction_ == Direction::Vertical && (moved.y >= hi.y || moved.y <= lo.y));
    if (slow || (atEnd && movesAlongAxis)) {
        stopDeceleration();
        // The glide may have stopped inside the bounce margin, so the container is animated back
        // into the normal range.
        relocateContainer(true);
    }
}

// Brings the container back into the range without the bounce margin, on the axes that scroll. The
// order of the two clamps matters when the content is smaller than the view: with limits 100 and
// 0, the target is 100 for x but 0 for y.
void ScrollView::relocateContainer(bool animated) {
    const Vec2 old = container_->getPosition();
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    Vec2 target = old;
    if (direction_ == Direction::Both || direction_ == Direction::Horizontal) {
        target.x = std::max(lo.x, std::min(hi.x, old.x));
    }
    if (direction_ == Direction::Both || direction_ == Direction::Vertical) {
        target.y = std::min(hi.y, std::max(lo.y, old.y));
    }
    // Nothing is started or reported when the container is already in range.
    if (target.x != old.x || target.y != old.y) setContentOffset(target, animated);
}

// ---- tree and drawing ----------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    addChild(child, child ? child->getZOrder() : 0);
}

void ScrollView::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : INVALID_TAG);
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // The container itself must be attached to the layer, since passing it on would make it its
    // own child. Other nodes go into the container so that they scroll with it.
    if (child == container_ || !container_) {
        Layer::addChild(child, zOrder, tag);
    } else {
        container_->addChild(child, zOrder, tag);
    }
}

void ScrollView::visit() {
    Renderer* renderer = Renderer::current();
    if (!isVisible() || !clippingToBounds_ || !renderer) {
        Layer::visit();
        return;
    }
    // The clip rectangle must be popped after the children are drawn, or it would also cut off
    // nodes drawn later.
    renderer->pushClipRect(getViewRect());
    Layer::visit();
    renderer->popClipRect();
}

// Ends the glide and forgets tracked touches, so the view starts with no half-finished gesture
// when it enters a scene again.
void ScrollView::onExit() {
    stopDeceleration();
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

}  // namespace engine
