#pragma once
// Node: the element of the scene tree.
//
// Transform: a node is placed at `position` in its parent's space; its own space spans
// (0, 0)..contentSize, and the anchor point (in 0..1 of the content size) is the point that sits at
// `position` and about which the node scales and rotates. Scale may be negative (mirroring);
// rotation is in degrees clockwise. Nodes that ignore the anchor point for position (scenes,
// layers) put their bottom-left corner at `position` instead.
//
// Children are kept sorted by z-order, ties in the order they arrived (added or reordered).
// Drawing (visit) draws children with negative z first, then the node itself, then the rest.
//
// Lifetime: parents retain children. A node is "running" while it belongs to the running scene
// (between onEnter and onExit); its schedules and actions are paused while it isn't.
// Removing a child with cleanup stops its actions and schedules, recursively.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class ActionManager;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    Node();
    static constexpr int INVALID_TAG = -1;
    /// Repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// Anchor in 0..1 of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    /// The anchor point in the node's own space (anchor x content size).
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    /// When true the node's bottom-left corner sits at its position (scenes and layers).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (meaningful when both scales are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    /// Maps the node's own space to its parent's space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    /// Maps the node's own space to world (scene) space, walking up the parents.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    /// The node-to-world transform as the last visit() computed it, for draw().
    const AffineTransform& getWorldTransform() const { return worldTransform_; }

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As convertToNodeSpace, but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    /// The content rectangle's bounds in the parent's space.
    virtual Rect getBoundingBox() const;

    // ---- tree ------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    /// First child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// Children sorted by z-order (ties in arrival order). The vector is re-sorted after a change of
    /// order, so a loop that adds, removes or reorders children should iterate over a copy.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Moves `child` to `zOrder`; it goes after the children already there.
    virtual void reorderChild(Node* child, int zOrder);
    void sortAllChildren() const;

    virtual void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    /// A retained object carried by the node.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return visible_; }

    // ---- life cycle ------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    /// For nodes kept outside any scene that still want their schedules to run: marks the node
    /// running without entering it.
    void setRunning(bool running) { running_ = running; }
    /// Called when the node joins the running scene (children first, then this node's
    /// schedules and actions resume).
    virtual void onEnter();
    /// Called when the transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition that takes the node out starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene (its schedules and actions pause).
    virtual void onExit();
    /// Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // ---- drawing ---------------------------------------------------------------------------
    /// Skips invisible nodes (and their subtree); otherwise stores the world transform, then
    /// visits children with z < 0, calls draw(), and visits the other children.
    virtual void visit();
    /// Draws this node only (nothing for a plain node). Use getWorldTransform().
    virtual void draw();

    // ---- colour and opacity ----------------------------------------------------------------
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return realColor_; }
    /// The colour after cascading (own colour x parent's displayed colour when cascading).
    virtual const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return realOpacity_; }
    virtual std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    /// When enabled, children multiply their colour (opacity) by this node's displayed one.
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setOpacityModifyRGB(bool value) { opacityModifyRGB_ = value; }
    virtual bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // ---- scheduling ------------------------------------------------------------------------
    /// Calls update(dt) every frame (priority 0; lower priorities run first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Calls `callback` every `interval` seconds (0: every frame), `repeat` more times after the
    /// first call (REPEAT_FOREVER: until unscheduled), the first call after `delay` seconds
    /// (after `interval` when delay is 0). Scheduling an existing key replaces its timing.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// One call after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses this node's schedules and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    /// The same for this node and its whole subtree.
    void pauseSchedulerAndActionsRecursive();
    void resumeSchedulerAndActionsRecursive();
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return scheduler_; }

    // ---- actions ---------------------------------------------------------------------------
    /// Starts `action` on this node (retained by the action manager); returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return actionManager_; }

protected:
    /// Invalidates cached transforms after a change.
    void markTransformDirty() { transformDirty_ = true; }
    /// Stores the world transform from the parent's, as visit() does first (for nodes that draw
    /// their children themselves).
    void updateWorldTransform();
    /// Children in stored order, no sort (for subclasses that iterate while mutating).
    std::vector<Node*>& mutableChildren() { return children_; }

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    Color3B colorForChildren() const;
    std::uint8_t opacityForChildren() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;
    mutable AffineTransform localTransform_;
    mutable bool transformDirty_ = true;
    AffineTransform worldTransform_;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool reorderDirty_ = false;
    int zOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    bool visible_ = true;
    bool running_ = false;

    Color3B realColor_;
    Color3B displayedColor_;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeColorEnabled_ = false;
    bool cascadeOpacityEnabled_ = false;
    bool opacityModifyRGB_ = false;

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
};

}  // namespace engine
