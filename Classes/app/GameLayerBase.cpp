/*
 * Gives game layers three services: redraw on change, modal registration and touch routing to
 * children. Each update() compares the snapshot in dataBuffer with the one last shown and calls
 * reload() only when they differ. Children are taken out of the engine's dispatcher, so a single
 * touch reaches them through ccTouchBegan(), which remembers the child that claimed it; later
 * moves and the end go to that child alone. Multi-touch events go to every child that is a
 * standard delegate.
 */
#include "app/GameLayerBase.h"

#include <cstring>

#include "app/UITouchDispatcher.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

GameLayerBase::GameLayerBase() : dataBuffer(4096), shownBuffer(4096) {}

bool GameLayerBase::init() {
    return engine::Layer::init();
}

// An empty dataBuffer means there is nothing to compare, so no reload happens. The buffer is not
// cleared here: content appended behind an old snapshot would count as a change.
void GameLayerBase::update(float dt) {
    if (dataBuffer.wpos() > 0) {
        const size_t length = dataBuffer.wpos();
        // The length test comes first and short-circuits, so memcmp never runs past a shorter
        // shownBuffer. Equal lengths with one differing byte still count as a change.
        const bool changed = shownBuffer.wpos() != length ||
                             std::memcmp(shownBuffer.contents(), dataBuffer.contents(), length) != 0;
        if (changed) {
            shownBuffer.clear();
            shownBuffer.append(dataBuffer.contents(), length);
            reload();
        }
    }
    engine::Layer::update(dt);
}

// A modal layer holds its place in the router only while shown. The modal flag itself survives
// hiding, so showing the layer registers it again; modalRegistered prevents a second registration.
void GameLayerBase::setVisible(bool visible) {
    engine::Layer::setVisible(visible);
    if (!modal) return;
    if (visible && !modalRegistered) {
        UITouchDispatcher::getInstance()->AddModalDelegate(this);
        modalRegistered = true;
    } else if (!visible && modalRegistered) {
        UITouchDispatcher::getInstance()->RemoveModalDelegate(this);
        modalRegistered = false;
    }
}

void GameLayerBase::setModal(bool isModal) {
    modal = isModal;
    if (modalRegistered && !isModal)
        UITouchDispatcher::getInstance()->RemoveModalDelegate(this);
    else if (!modalRegistered && isModal)
        UITouchDispatcher::getInstance()->AddModalDelegate(this);
    modalRegistered = isModal;
}

// The shorter overloads end in the three-argument one, the single place that detaches the child
// from the engine's dispatcher. Null is tested here because the child's own order and tag are
// read.
void GameLayerBase::addChild(engine::Node* child) {
    if (child != nullptr) addChild(child, child->getZOrder(), child->getTag());
}

void GameLayerBase::addChild(engine::Node* child, int zOrder) {
    if (child != nullptr) addChild(child, zOrder, child->getTag());
}

void GameLayerBase::addChild(engine::Node* child, int zOrder, int tag) {
    if (child == nullptr) return;
    engine::Layer::addChild(child, zOrder, tag);
    takeChildOutOfEngineDispatcher(child);
}

// Left in the engine's dispatcher, a child could get the same touch twice, once directly and once
// through this layer. Nodes that are no touch delegates are passed over.
void GameLayerBase::takeChildOutOfEngineDispatcher(engine::Node* child) {
    if (auto* delegate = dynamic_cast<engine::TouchDelegate*>(child))
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(delegate);
}

void GameLayerBase::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
    // Children registered themselves while entering; touches reach them through this layer instead.
    for (engine::Node* child : std::vector<engine::Node*>(getChildren()))
        takeChildOutOfEngineDispatcher(child);
    // onExit() clears modalRegistered but leaves modal set, so a layer that enters again regains
    // its registration here.
    setModal(modal);
}

void GameLayerBase::onExit() {
    engine::RefPtr<GameLayerBase> keepAlive(this);  // the router may hold the last other reference
    engine::Layer::onExit();
    // With both snapshots empty, the first one written after the layer enters again differs in
    // length and triggers reload().
    dataBuffer.clear();
    shownBuffer.clear();
    if (modal && modalRegistered) UITouchDispatcher::getInstance()->RemoveModalDelegate(this);
    if (routerRegistered) UITouchDispatcher::getInstance()->RemoveDelegate(this);
    modalRegistered = false;
    routerRegistered = false;
}

// The two fields belong together: touchOwner is the interface to call, touchOwnerRef_ keeps the
// object behind it alive.
void GameLayerBase::forgetTouchOwner() {
    touchOwner = nullptr;
    touchOwnerRef_ = nullptr;
}

// Returning true claims the touch. A hidden or stopped layer never claims; a disabled one asks no
// child and answers with swallowUnclaimed, as does one whose children all decline.
bool GameLayerBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !isRunning()) return false;
    if (!layerEnable) return swallowUnclaimed;
    forgetTouchOwner();
    // Topmost first; a copy, so that a handler may add or remove children.
    std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* delegate = dynamic_cast<engine::TargetedTouchDelegate*>(it->get());
        if (delegate == nullptr || !childLayerHolds(it->get(), touch)) continue;
        // The first child to accept ends the search, so those beneath it never see the touch.
        if (!delegate->ccTouchBegan(touch, event)) continue;
        touchOwnerRef_ = it->get();
        touchOwner = delegate;
        return true;
    }
    return swallowUnclaimed;
}

bool GameLayerBase::childLayerHolds(engine::Node* child, engine::Touch* touch) {
    // A child game layer is asked only about touches inside its own rectangle, as the router asks
    // its layers: a small panel that swallows what its controls leave must not swallow the rest of
    // the screen. Other delegates (menus, scroll views) test their own areas.
    auto* layer = dynamic_cast<GameLayerBase*>(child);
    if (layer == nullptr) return true;
    // The touch is converted to the child's own space, so its rectangle starts at 0, 0: a 200 x
    // 100 panel is not asked about a touch at 250, 50.
    const engine::Size& size = layer->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(layer->convertTouchToNodeSpace(touch));
}

void GameLayerBase::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    // There is no owner when the layer swallowed the touch itself; such moves are dropped.
    if (touchOwner != nullptr) touchOwner->ccTouchMoved(touch, event);
}

void GameLayerBase::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The local reference keeps the child alive through its handler, even if the handler removes
    // it. The owner is forgotten before the call, so the layer already holds no touch when the
    // handler runs.
    engine::RefPtr<engine::Ref> keep = touchOwnerRef_;
    engine::TargetedTouchDelegate* owner = touchOwner;
    forgetTouchOwner();
    if (owner != nullptr) owner->ccTouchEnded(touch, event);
}

void GameLayerBase::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<engine::Ref> keep = touchOwnerRef_;
    engine::TargetedTouchDelegate* owner = touchOwner;
    forgetTouchOwner();
    if (owner != nullptr) owner->ccTouchCancelled(touch, event);
}

namespace {
// Works on a copy that holds references, so a handler may add or remove children during the loop.
// Nothing is claimed: each standard delegate gets the full list of touches.
template <typename Call>
void forEachStandardChild(const std::vector<engine::Node*>& children, Call call) {
    std::vector<engine::RefPtr<engine::Node>> copy(children.begin(), children.end());
    for (const auto& child : copy)
        if (auto* delegate = dynamic_cast<engine::StandardTouchDelegate*>(child.get())) call(delegate);
}
}  // namespace

void GameLayerBase::ccTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // Only the start of a touch is tested for visibility; a layer hidden midway still passes on
    // moves, ends and cancels, so its children can finish what they began.
    if (!isVisible() || !isRunning()) return;
    forEachStandardChild(getChildren(),
                         [&](engine::StandardTouchDelegate* d) { d->ccTouchesBegan(touches, event); });
}

void GameLayerBase::ccTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forEachStandardChild(getChildren(),
                         [&](engine::StandardTouchDelegate* d) { d->ccTouchesMoved(touches, event); });
}

void GameLayerBase::ccTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forEachStandardChild(getChildren(),
                         [&](engine::StandardTouchDelegate* d) { d->ccTouchesEnded(touches, event); });
}

void GameLayerBase::ccTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forEachStandardChild(getChildren(),
                         [&](engine::StandardTouchDelegate* d) { d->ccTouchesCancelled(touches, event); });
}

void GameLayerBase::setVisibleByTag(int tag, bool visible) {
    if (engine::Node* child = getChildByTag(tag)) child->setVisible(visible);
}

// The rectangle is in the parent's space and leaves out the scale. At position 100, 50 with anchor
// 0.5, 0.5 and size 40 x 20, it starts at 80, 40.
engine::Rect GameLayerBase::Rect() const {
    const engine::Size& size = getContentSize();
    const engine::Vec2& anchor = getAnchorPoint();
    return engine::Rect(getPositionX() - anchor.x * size.width, getPositionY() - anchor.y * size.height,
                        size.width, size.height);
}
