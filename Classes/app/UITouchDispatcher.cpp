#include "app/UITouchDispatcher.h"

#include <algorithm>

#include "app/GameAssert.h"
#include "app/GameLayerBase.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

UITouchDispatcher::UITouchDispatcher() {
    delegates_.reserve(8);
    modalStack_.reserve(1);
}

UITouchDispatcher* UITouchDispatcher::getInstance() {
    // Lives until process exit, like the engine's dispatcher that points at it.
    static UITouchDispatcher* instance = new UITouchDispatcher();
    return instance;
}

bool UITouchDispatcher::init() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (dispatcher->isRegistered(this)) return true;  // registered once per dispatcher
    dispatcher->addTargetedDelegate(this, -129, true);
    dispatcher->addStandardDelegate(this, 0);
    return true;
}

bool UITouchDispatcher::takesTouches(const GameLayerBase* layer) {
    return layer != nullptr && layer->isVisible() && layer->isTouchEnabled() && layer->isRunning();
}

GameLayerBase* UITouchDispatcher::activeModal() const {
    return takesTouches(topModal_.get()) ? topModal_.get() : nullptr;
}

void UITouchDispatcher::dropTouch() {
    owner_ = nullptr;
    currentTouch_ = nullptr;
}

bool UITouchDispatcher::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (currentTouch_) return false;  // one touch at a time
    owner_ = nullptr;
    if (GameLayerBase* modal = activeModal()) {
        engine::RefPtr<GameLayerBase> keep(modal);
        if (!modal->ccTouchBegan(touch, event)) return false;  // nothing below a modal layer
        owner_ = modal;
    } else {
        const std::vector<engine::RefPtr<GameLayerBase>> layers = delegates_;
        for (const auto& layer : layers) {
            if (!layer) break;
            if (!takesTouches(layer.get())) continue;
            const engine::Size& size = layer->getContentSize();
            const engine::Rect bounds(0, 0, size.width, size.height);
            if (!bounds.containsPoint(layer->convertTouchToNodeSpace(touch))) continue;
            if (layer->ccTouchBegan(touch, event)) {
                owner_ = layer;
                break;
            }
        }
        if (!owner_) return false;
    }
    currentTouch_ = touch;
    return true;
}

void UITouchDispatcher::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch != currentTouch_.get()) return;
    if (owner_) {
        engine::RefPtr<GameLayerBase> keep = owner_;
        keep->ccTouchMoved(touch, event);
    }
}

void UITouchDispatcher::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (touch != currentTouch_.get()) return;
    engine::RefPtr<GameLayerBase> owner = owner_;
    engine::RefPtr<engine::Touch> keepTouch = currentTouch_;
    dropTouch();
    if (owner) owner->ccTouchEnded(touch, event);
}

void UITouchDispatcher::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (touch != currentTouch_.get()) return;
    engine::RefPtr<GameLayerBase> owner = owner_;
    engine::RefPtr<engine::Touch> keepTouch = currentTouch_;
    dropTouch();
    if (owner) owner->ccTouchCancelled(touch, event);
}

namespace {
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

void UITouchDispatcher::ccTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates_, [&](GameLayerBase* l) { l->ccTouchesBegan(touches, event); });
}

void UITouchDispatcher::ccTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates_, [&](GameLayerBase* l) { l->ccTouchesMoved(touches, event); });
}

void UITouchDispatcher::ccTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates_, [&](GameLayerBase* l) { l->ccTouchesEnded(touches, event); });
}

void UITouchDispatcher::ccTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    forwardTouches(activeModal(), delegates_,
                   [&](GameLayerBase* l) { l->ccTouchesCancelled(touches, event); });
}

void UITouchDispatcher::AddDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    const bool present =
        std::any_of(delegates_.begin(), delegates_.end(),
                    [layer](const engine::RefPtr<GameLayerBase>& l) { return l.get() == layer; });
    GAME_ASSERT_AT("UITouchDispatcher", !present, "UITouchDispatcher", "AddDelegate", 57);
    if (present) return;
    const auto lower = std::count_if(delegates_.begin(), delegates_.end(),
                                     [layer](const auto& l) { return l->getZOrder() < layer->getZOrder(); });
    delegates_.insert(delegates_.begin() + lower, engine::RefPtr<GameLayerBase>(layer));
    layer->routerRegistered = true;
}

void UITouchDispatcher::RemoveDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    engine::RefPtr<GameLayerBase> keep(layer);
    if (owner_.get() == layer) dropTouch();
    auto it = std::find_if(delegates_.begin(), delegates_.end(),
                           [layer](const auto& l) { return l.get() == layer; });
    if (it != delegates_.end()) delegates_.erase(it);
    layer->routerRegistered = false;
}

void UITouchDispatcher::AddModalDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    topModal_ = layer;
    modalStack_.push_back(engine::RefPtr<GameLayerBase>(layer));
}

void UITouchDispatcher::RemoveModalDelegate(GameLayerBase* layer) {
    if (layer == nullptr) return;
    engine::RefPtr<GameLayerBase> keep(layer);
    if (owner_.get() == layer) dropTouch();
    auto it = std::find_if(modalStack_.begin(), modalStack_.end(),
                           [layer](const auto& l) { return l.get() == layer; });
    if (it == modalStack_.end()) return;
    const bool wasLast = (it + 1 == modalStack_.end());
    modalStack_.erase(it);
    if (wasLast) topModal_ = modalStack_.empty() ? nullptr : modalStack_.back().get();
}

void UITouchDispatcher::ClearAllDelegate() {
    // The dropped layers learn that they are no longer listed, so that showing one again re-adds it.
    const std::vector<engine::RefPtr<GameLayerBase>> ordinary = std::move(delegates_);
    const std::vector<engine::RefPtr<GameLayerBase>> modals = std::move(modalStack_);
    delegates_.clear();
    modalStack_.clear();
    for (const auto& layer : ordinary) layer->routerRegistered = false;
    for (const auto& layer : modals) layer->modalRegistered = false;
    owner_ = nullptr;
    topModal_ = nullptr;
}
