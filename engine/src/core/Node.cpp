#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/ActionManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
thread_local std::uint64_t nextOrderOfArrival = 1;  // each thread builds its own trees

// Keeps every child alive while a hook runs over them (hooks may remove children).
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

// Multiplies two channels with 255 standing for 1. The product is computed as int, so it does not
// overflow, and the division truncates: 128 * 128 / 255 gives 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}
}  // namespace

// Starts with the Director's scheduler and action manager. Both can be replaced, also by null, so
// later uses check the pointers first.
Node::Node() {
    Director* director = Director::getInstance();
    scheduler_ = director->getScheduler();
    actionManager_ = director->getActionManager();
}

Node* Node::create() {
    return createWith<Node>([](Node& node) { return node.init(); });
}

bool Node::init() {
    return true;
}

// Unregisters from the scheduler and action manager, then gives up the references to the children.
// No exit hooks or cleanup() run from here.
Node::~Node() {
    if (scheduler_) {
        scheduler_->unscheduleAllForTarget(this);
        scheduler_->forgetTarget(this);
    }
    if (actionManager_) {
        actionManager_->removeAllActionsFromTarget(this);
        actionManager_->forgetTarget(this);
    }
    for (Node* child : children_) {
        // A child that is also held elsewhere survives the release, so its link to this node must
        // go first.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// ---- transform -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;  // keeps the cached transform of a node that stays put
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 100 x 40 node gives (50, 20).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // position + R(-rotation) * S * (p - anchorInPoints); rotation is clockwise.
        // Most nodes are not turned: no sine and cosine for them.
        const float radians = -degreesToRadians(rotation_);
        const float cosR = rotation_ == 0.0f ? 1.0f : std::cos(radians);
        const float sinR = rotation_ == 0.0f ? 0.0f : std::sin(radians);
        const Vec2 anchor = getAnchorPointInPoints();
        const Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
        AffineTransform t{cosR * scaleX_, sinR * scaleX_, -sinR * scaleY_, cosR * scaleY_, 0.0f, 0.0f};
        t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Walks up to the root on each call, so the result is current between visits too, unlike
    // worldTransform_.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}
// The AR variants measure from the anchor point instead of the node's (0, 0) corner.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// The result is in the parent's coordinates and covers this node's own content size; children are
// not counted.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// ---- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Null is passed on so that the three-argument overload reports it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : INVALID_TAG);
}

// A null child, a child with a parent and the node itself are refused before anything changes.
// Otherwise this node takes a reference, which detachChild() or the destructor gives back.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr) {
        log(LogLevel::Error, "Node", "addChild with a null child: check the create call that made it");
        return;
    }
    if (child->parent_ != nullptr) {
        log(LogLevel::Error, "Node", "addChild of a node that already has a parent (tag %d): remove it first",
            child->tag_);
        return;
    }
    if (child == this) {
        log(LogLevel::Error, "Node", "addChild of a node to itself");
        return;
    }
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // The child's displayed values may stem from an earlier parent or from none, so they are
    // recomputed for its whole subtree.
    child->updateDisplayedColor(colorForChildren());
    child->updateDisplayedOpacity(opacityForChildren());
    // This node has already entered, so its own onEnter() will not reach the new child; without
    // these calls the child's timers and actions would stay paused.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    // Null or a node with another parent is ignored without a log entry.
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// The exit hooks and cleanup run while the child is still linked, so they can reach the parent;
// the list entry, the link and the reference go last.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // the hooks below may drop other references
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Looked up only now, because a hook may have changed the list. If the child is no longer in
    // it, its reference has already been released.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child == nullptr) {
        log(LogLevel::Debug, "Node", "removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Rereads the list on each pass, since an exit hook may remove further children; a saved iterator
// or count could go stale.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed by the time the call returns,
    // so callers must not touch it afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Searches in sorted order, so with duplicate tags the child of lowest z order wins, then the
    // earliest arrival.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// Returns the live list, sorted. Adding or removing children while looping over it invalidates the
// iterators, which is why the life cycle hooks loop over a snapshot.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child == nullptr || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number moves the child behind its equals in the list even if the z order is
    // unchanged: of two children at 0, reordering the first to 0 makes it draw last.
    child->orderOfArrival_ = nextOrderOfArrival++;
    reorderDirty_ = true;
}

void Node::sortAllChildren() const {
    if (!reorderDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        // Without a parent there is no list to sort; addChild(child) picks up the stored value
        // later.
        zOrder_ = zOrder;
    }
}

void Node::setUserObject(Ref* object) {
    // The new object is retained before the old one is released, so setting the same object again
    // cannot destroy it in between.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

// ---- life cycle ------------------------------------------------------------------------------

void Node::onEnter() {
    for (const RefPtr<Node>& child : snapshot(getChildren())) {
        // An earlier sibling's hook may have removed this child or given it another parent; then
        // it must not be entered from here.
        if (child->parent_ == this) child->onEnter();
    }
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(getChildren())) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(getChildren())) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

// Reverses onEnter(): this node pauses and stops counting as running first, so a child that a hook
// adds to it during the exit is not entered.
void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(getChildren())) {
        if (child->parent_ == this) child->onExit();
    }
}

// Discards the timers and actions of the whole subtree, whereas onExit() only pauses them. After a
// removal with cleanup false they can therefore resume when the node enters again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::updateWorldTransform() {
    const AffineTransform local = nodeToParentTransform();
    // Needs the parent's worldTransform_ to be current; visit() ensures this by updating each node
    // before its children.
    worldTransform_ = parent_ ? local.then(parent_->worldTransform_) : local;
}

void Node::visit() {
    // Skips the whole subtree, which also leaves its world transforms as they were.
    if (!visible_) return;
    updateWorldTransform();
    sortAllChildren();
    std::size_t i = 0;
    // Negative z orders go beneath this node and the rest on top: children at -1, 0 and 2 give the
    // order -1, this node, 0, 2.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
    draw();
    for (; i < children_.size(); ++i) children_[i]->visit();
}

void Node::draw() {}

// ---- colour and opacity ----------------------------------------------------------------------

Color3B Node::colorForChildren() const {
    // White is the neutral factor, as multiply(x, 255) gives x, so without cascading the children
    // show their own colour.
    return isCascadeColorEnabled() ? getDisplayedColor() : Color3B::WHITE;
}

std::uint8_t Node::opacityForChildren() const {
    return isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255;
}

void Node::setColor(const Color3B& color) {
    // The colour as set is kept apart from the displayed one, so repeated parent changes start
    // from the exact value and lose nothing to rounding.
    realColor_ = color;
    updateDisplayedColor(parent_ ? parent_->colorForChildren() : Color3B::WHITE);
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ ? parent_->opacityForChildren() : 255);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                       multiply(realColor_.b, parentColor.b)};
    const Color3B forChildren = colorForChildren();
    for (Node* child : children_) child->updateDisplayedColor(forChildren);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // An opacity of 200 under a parent value of 100 shows as 78, which is 20000 / 255 truncated.
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    const std::uint8_t forChildren = opacityForChildren();
    for (Node* child : children_) child->updateDisplayedOpacity(forChildren);
}

// Affects the children only; this node's own displayed colour depends on its parent's setting, not
// on this flag.
void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColorEnabled_ = enabled;
    const Color3B forChildren = colorForChildren();
    for (Node* child : children_) child->updateDisplayedColor(forChildren);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacityEnabled_ = enabled;
    const std::uint8_t forChildren = opacityForChildren();
    for (Node* child : children_) child->updateDisplayedOpacity(forChildren);
}

// ---- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Registered as paused while the node is not running, and resumed by onEnter(). The lambda
    // holds a plain this, so the entry must not outlive the node; the destructor and
    // setScheduler() unschedule it for that reason.
    if (scheduler_) scheduler_->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (scheduler_) scheduler_->unscheduleUpdate(this);
}

void Node::update(float dt) {}

// The shorter overloads and scheduleOnce() all end up here, so the paused state and the null check
// are handled in one place.
void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (scheduler_) scheduler_->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (scheduler_) scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_ && scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (scheduler_) scheduler_->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    if (scheduler_) scheduler_->pauseTarget(this);
    if (actionManager_) actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (scheduler_) scheduler_->resumeTarget(this);
    if (actionManager_) actionManager_->resumeTarget(this);
}

// Pauses the subtree without running exit hooks and leaves running_ as it is.
void Node::pauseSchedulerAndActionsRecursive() {
    pauseSchedulerAndActions();
    for (Node* child : children_) child->pauseSchedulerAndActionsRecursive();
}

void Node::resumeSchedulerAndActionsRecursive() {
    resumeSchedulerAndActions();
    for (Node* child : children_) child->resumeSchedulerAndActionsRecursive();
}

// Timers do not move to the new scheduler: they are dropped, and callers must schedule them again.
// Passing the current scheduler keeps them.
void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == scheduler_) return;
    if (scheduler_) {
        scheduler_->unscheduleAllForTarget(this);
        scheduler_->forgetTarget(this);
    }
    scheduler_ = scheduler;
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log(LogLevel::Error, "Node", "runAction with a null action: check the create call that made it");
        return nullptr;
    }
    // Added as paused if the node is not running, so an action can be set up before the node joins
    // the scene.
    if (actionManager_) actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (actionManager_) actionManager_->removeAction(action);
}

void Node::stopAllActions() {
    if (actionManager_) actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    if (actionManager_) actionManager_->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_ ? actionManager_->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_ ? actionManager_->getNumberOfRunningActionsInTarget(this) : 0;
}

// As with setScheduler(), running actions are removed rather than handed to the new manager.
void Node::setActionManager(ActionManager* manager) {
    if (manager == actionManager_) return;
    if (actionManager_) {
        actionManager_->removeAllActionsFromTarget(this);
        actionManager_->forgetTarget(this);
    }
    actionManager_ = manager;
}

}  // namespace engine
