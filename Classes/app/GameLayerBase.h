#pragma once

#include <cstdint>
#include <vector>

#include "app/ByteBuffer.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

class UITouchDispatcher;

// The base of every game layer. Two jobs:
//
// Touches. Layers never register with the engine's dispatcher: the process-wide UITouchDispatcher
// hands a touch to the topmost modal layer or to the first ordinary layer that takes it, and a layer
// hands it on to its children, topmost first, remembering the child that took it until the touch
// ends. A touch-delegate child added to a GameLayerBase is taken out of the engine's dispatcher.
//
// Display values. A subclass writes the values it shows into dataBuffer in its update(); the base
// compares them with the last shown ones every frame and calls reload() only when they changed.
class GameLayerBase : public engine::Layer {
public:
    static GameLayerBase* create() {
        return engine::createWith<GameLayerBase>([](GameLayerBase& base) { return base.init(); });
    }
    bool init() override;

    virtual void setLayerEnable(bool enable) { layerEnable = enable; }
    bool isLayerEnable() const { return layerEnable; }
    // Hooks of the window and menu layers; nothing in the base.
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void Fresh() {}
    virtual void FreshWithOject(unsigned long long object) {}
    // Redraws the display from dataBuffer; called on frames in which its bytes changed.
    virtual void reload() {}

    void update(float dt) override;
    void setVisible(bool visible) override;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void ccTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void ccTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void ccTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void ccTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Touches come from the router only: registering does nothing, and enabling only sets the flag.
    void registerWithTouchDispatcher() override {}
    void setTouchEnabled(bool enabled) override { touchEnabledFlag_ = enabled; }
    bool isTouchEnabled() const override { return touchEnabledFlag_; }

    // A modal layer sits on the router's modal stack while it is visible and running: layers below
    // it get no touches.
    void setModal(bool modal);
    bool isModal() const { return modal; }
    // Not through: a touch that no child takes is still taken by this layer (the router stops here).
    void setThrough(bool through) { swallowUnclaimed = !through; }
    bool isThrough() const { return !swallowUnclaimed; }
    void setVisibleByTag(int tag, bool visible);
    // The layer's rectangle in its parent's space (position - anchor x size, size); scale not applied.
    engine::Rect Rect() const;

    ByteBuffer& getDataBuffer() { return dataBuffer; }
    bool isRouterRegistered() const { return routerRegistered; }
    bool isModalRegistered() const { return modalRegistered; }

    GameLayerBase();

protected:
    ByteBuffer dataBuffer;
    ByteBuffer shownBuffer;

private:
    friend class UITouchDispatcher;
    void takeChildOutOfEngineDispatcher(engine::Node* child);
    static bool childLayerHolds(engine::Node* child, engine::Touch* touch);
    void forgetTouchOwner();

    engine::RefPtr<engine::Ref> touchOwnerRef_;
    engine::TargetedTouchDelegate* touchOwner = nullptr;
    bool routerRegistered = false;
    bool modal = false;
    bool swallowUnclaimed = false;
    bool modalRegistered = false;
    bool layerEnable = true;
    bool touchEnabledFlag_ = false;
};
