#include "app/UITouchDispatcher.h"

#include <algorithm>

#include "app/GameAssert.h"
#include "app/GameLayerBase.h"
#include "engine/core/Director.h"
#include "engine/core/SingletonScope.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

UITouchDispatcher::UITouchDispatcher() {
    delegates.reserve(8);
    modalStack.reserve(1);
}

UITouchDispatcher* UITouchDispatcher::getInstance() {
    // Lives until process exit, like the engine's dispatcher that points at it.
    static engine::ScopedSlot<UITouchDispatcher*> slot;
    return &slot.instance([] { return new UITouchDispatcher(); });
}

bool UITouchDispatcher::init() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (dispatcher->isRegistered(this)) return true;  // registered once per dispatcher
    dispatcher->addTargetedDelegate(this, -129, true);
    dispatcher->addStandardDelegate(this, 0);
    return true;
}

// Accepts null, so activeModal() can pass an empty topModal straight in.
bool UITouchDispatcher::takesTouches(const GameLayerBase* layer) {
    return layer != nullptr && layer->isVisible() && layer->isTouchEnabled() && layer->isRunning();
}

// Looks at the top of the stack only. When that layer is hidden, disabled or not running, the
// answer is null and touches go to the ordinary layers, not to the next modal layer down.
GameLayerBase* UITouchDispatcher::activeModal() const {
    return takesTouches(topModal.get()) ? topModal.get() : nullptr;
}

// Frees the router for the next touch. The layer itself is not told, so a caller that wants it to
// hear an end must call it first.
void UITouchDispatcher::dropTouch() {
    owner = nullptr;
    currentTouch = nullptr;
}

bool UITouchDispatcher::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (currentTouch) return false;  // one touch at a time
    owner = nullptr;
    if (GameLayerBase* modal = activeModal()) {
        engine::RefPtr<GameLayerBase> keep(modal);
        if (!modal->ccTouchBegan(touch, event)) return false;  // nothing below a modal layer
        owner = modal;
    } else {
        // A copy, because a handler that adds or removes a layer would invalidate iterators into
        // `delegates`.
        const std::vector<engine::RefPtr<GameLayerBase>> layers = delegates;
        for (const auto& layer : layers) {
            if (!layer) break;
            if (!takesTouches(layer.get())) continue;
            const engine::Size& size = layer->getContentSize();
            // The rectangle starts at 0,0 because the touch is converted into the layer's own
            // space. For an unscaled 200 by 100 layer with its corner at (300, 50), a touch at
            // (350, 60) becomes (50, 10) and is inside.
            const engine::Rect bounds(0, 0, size.width, size.height);
            if (!bounds.containsPoint(layer->convertTouchToNodeSpace(touch))) continue;
            if (layer->ccTouchBegan(touch, event)) {
                owner = layer;
                break;
            }
        }
        if (!owner) return false;
    }
    // Recorded only once a layer has taken the touch; a refused one leaves the router free.
    currentTouch = touch;
    return true;
}

void UITouchDispatcher::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch != currentTouch.get()) return;
    // The owner can be gone while the touch is still recorded, after ClearAllDelegate(); such
    // moves reach no layer.
    if (owner) {
        engine::RefPtr<GameLayerBase> keep = owner;
        keep->ccTouchMoved(touch, event);
    }
}

void UITouchDispatcher::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (touch != currentTouch.get()) return;
    // The owner hears the end while it still owns the touch; held here because its handler may
    // close it or clear the router.
    engine::RefPtr<GameLayerBase> taker = owner;
    // Holding the touch keeps its address from being reused, so the comparison after the handler
    // is reliable.
    engine::RefPtr<engine::Touch> keepTouch = currentTouch;
    if (taker) taker->ccTouchEnded(touch, event);
    // If the handler already released this touch and another one was recorded since, that newer
    // touch stays.
    if (currentTouch == keepTouch) dropTouch();
}

void UITouchDispatcher::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (touch != currentTouch.get()) return;
    // The owner hears the end while it still owns the touch; held here because its handler may
    // close it or clear the router.
    engine::RefPtr<GameLayerBase> taker = owner;
    engine::RefPtr<engine::Touch> keepTouch = currentTouch;
    if (taker) taker->ccTouchCancelled(touch, event);
    if (currentTouch == keepTouch) dropTouch();
}

namespace {
// Runs `call` on the modal layer alone, or on each ordinary layer in list order. Ordinary layers
// are not tested for visibility or position here, so a hidden one gets the batch too.
template <typename Call>
void forwardTouches(GameLayerBase* modal, const std::vector<engine::RefPtr<GameLayerBase>>& delegates,
                    Call call) {
    if (modal != nullptr) {
        engine::RefPtr<GameLayerBase> keep(modal);
        call(modal);
        return;
    }
    const std::vector<engine::RefPtr<GameLayerBase>> layers = delegates;
    for (const auto& layer : layers) call(layer.get());
}
}  // namespace

// The receiver is worked out anew on each batched call, so it can change between began and ended
// when a modal layer opens or closes in between.
void UITouchDispatcher::ccTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates, [&](GameLayerBase* l) { l->ccTouchesBegan(touches, event); });
}

void UITouchDispatcher::ccTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates, [&](GameLayerBase* l) { l->ccTouchesMoved(touches, event); });
}

void UITouchDispatcher::ccTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates, [&](GameLayerBase* l) { l->ccTouchesEnded(touches, event); });
}

void UITouchDispatcher::ccTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates,
                   [&](GameLayerBase* l) { l->ccTouchesCancelled(touches, event); });
}

void UITouchDispatcher::AddDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    const bool present =
        std::any_of(delegates.begin(), delegates.end(),
                    [layer](const engine::RefPtr<GameLayerBase>& l) { return l.get() == layer; });
    GAME_ASSERT_AT("UITouchDispatcher", !present, "UITouchDispatcher", "AddDelegate", 57);
    if (present) return;
    // The number of layers with a lower z-order is the insertion index. With z-orders 0, 5, 5, 9
    // and a new layer of 5 it is 1, so the newcomer is asked before both older fives. The list is
    // not sorted again if a z-order changes later.
    const auto lower = std::count_if(delegates.begin(), delegates.end(),
                                     [layer](const auto& l) { return l->getZOrder() < layer->getZOrder(); });
    delegates.insert(delegates.begin() + lower, engine::RefPtr<GameLayerBase>(layer));
    layer->routerRegistered = true;
}

void UITouchDispatcher::RemoveDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    // The list may hold the last reference, and the layer's flag is still written after the erase.
    engine::RefPtr<GameLayerBase> keep(layer);
    if (owner.get() == layer) dropTouch();
    auto it =
        std::find_if(delegates.begin(), delegates.end(), [layer](const auto& l) { return l.get() == layer; });
    if (it != delegates.end()) delegates.erase(it);
    layer->routerRegistered = false;
}

void UITouchDispatcher::AddModalDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    // topModal mirrors the last entry of modalStack; the two have to change together.
    topModal = layer;
    modalStack.push_back(engine::RefPtr<GameLayerBase>(layer));
}

void UITouchDispatcher::RemoveModalDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    engine::RefPtr<GameLayerBase> keep(layer);
    if (owner.get() == layer) dropTouch();
    auto it = std::find_if(modalStack.begin(), modalStack.end(),
                           [layer](const auto& l) { return l.get() == layer; });
    if (it == modalStack.end()) return;
    // Must be worked out before the erase, which invalidates `it`. With A, B, C stacked, removing
    // B leaves C on top, while removing C makes B the top.
    const bool wasLast = (it + 1 == modalStack.end());
    modalStack.erase(it);
    if (wasLast) topModal = modalStack.empty() ? nullptr : modalStack.back().get();
}

void UITouchDispatcher::ClearAllDelegate() {
    // The dropped layers learn that they are no longer listed, so that showing one again re-adds it.
    const std::vector<engine::RefPtr<GameLayerBase>> ordinary = std::move(delegates);
    const std::vector<engine::RefPtr<GameLayerBase>> modals = std::move(modalStack);
    delegates.clear();
    modalStack.clear();
    for (const auto& layer : ordinary) layer->routerRegistered = false;
    for (const auto& layer : modals) layer->modalRegistered = false;
    // currentTouch is kept on purpose of the one-touch rule: a finger still down makes
    // ccTouchBegan refuse others until it lifts.
    owner = nullptr;
    topModal = nullptr;
}
