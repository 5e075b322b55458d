#pragma once
// ScrollView: a window of `viewSize` onto a larger container node that the finger drags.
//
// Content offset = the container's position in the view (0, 0 shows the container's lower-left
// corner at the view's lower-left corner; offsets run from minContainerOffset() = view size -
// container size up to maxContainerOffset() = (0, 0)). Dragging moves the container along the
// view's direction; with bounce on it may overshoot by kBounceFactor of the view size and springs
// back when released. After a drag the container keeps moving by the last move distance, shrinking
// by kDeceleration each frame, until it is at most kStopDistance per frame or past an end; then it
// is put back inside the offsets (animated). Two fingers zoom between the minimum and maximum scale.
//
// Children added to the scroll view go into the container. With clipping on (the default) the
// content is drawn only inside the view. The view registers as a non-swallowing targeted touch
// delegate at priority 0 when touch is enabled (the default); subclasses that route touches
// themselves override registerWithTouchDispatcher.

#include <vector>

#include "engine/controls/ScrollViewDelegate.h"
#include "engine/core/Layer.h"

namespace engine {

class ScrollView : public Layer {
public:
    enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

    static constexpr float kBounceFactor = 0.2f;
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kStopDistance = 1.0f;
    static constexpr float kAnimationDuration = 0.15f;

    /// A 200 x 200 view with an empty container.
    static ScrollView* create();
    /// A view of `viewSize` over `container` (a new empty layer when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    // ---- offset and zoom ---------------------------------------------------------------------
    /// Moves the content; without bounce the offset is kept between the limits. Animated moves
    /// take kAnimationDuration.
    virtual void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    /// Moves the content to `offset` over `duration` seconds.
    virtual void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    virtual void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale() const;
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    /// True when `node` (a child of the container) overlaps the visible area.
    bool isNodeVisible(Node* node) const;

    // ---- configuration -----------------------------------------------------------------------
    Node* getContainer() const { return container_; }
    /// Replaces the container (placed at offset 0).
    virtual void setContainer(Node* container);
    const Size& getViewSize() const { return viewSize_; }
    virtual void setViewSize(const Size& size);
    /// The container's size (the scrolled area), as the classic engine's scroll view names it.
    const Size& getContentSize() const;
    void setContentSize(const Size& size) override;
    Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) {
        bounceable_ = bounceable;
        updateInset();
    }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    // ---- touch state ---------------------------------------------------------------------------
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const;
    std::size_t getTouchCount() const { return touches_.size(); }
    /// The view's area in world space (position and size scaled by every ancestor).
    Rect getViewRect() const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void visit() override;
    void onExit() override;

protected:
    friend class CreateAccess;
    ScrollView() = default;
    /// One frame of deceleration after a drag.
    virtual void deaccelerateScrolling(float dt);
    /// Runs deaccelerateScrolling every frame from now on / no longer (derived views that end
    /// touches their own way start the fling with these).
    void startDeceleration();
    void stopDeceleration();
    /// Puts the container back between the offset limits.
    virtual void relocateContainer(bool animated);
    /// Recomputes the bounce limits from the offsets.
    void updateInset();
    void removeTouch(Touch* touch);
    bool hasTouch(Touch* touch) const;
    /// Follows an accepted touch: the first finger starts a drag, a second one a pinch (derived
    /// views that accept touches their own way follow them with this).
    void trackTouch(Touch* touch);
    void notifyScroll();

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    std::vector<Touch*> touches_;  // the fingers this view follows (at most two)
    Vec2 touchPoint_;              // last finger position (or midpoint of two), in this node's space
    bool touchMoved_ = false;
    bool dragging_ = false;
    Vec2 scrollDistance_;  // the last move, carried on by deceleration
    float touchLength_ = 0.0f;
    float minScale_ = 1.0f;
    float maxScale_ = 1.0f;
    Vec2 minInset_;
    Vec2 maxInset_;
    bool animatingOffset_ = false;
};

}  // namespace engine
