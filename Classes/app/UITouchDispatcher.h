#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/StandardTouchDelegate.h"
#include "engine/core/TargetedTouchDelegate.h"

class GameLayerBase;

// The process-wide touch router of the game's layers. The engine hands every touch to the router
// alone (a swallowing targeted delegate at priority -129 and a standard one at 0). One touch at a
// time: it goes to the topmost modal layer when that one is visible, touch-enabled and running (and
// is dropped when that layer refuses it), else to the first ordinary layer, in ascending z-order,
// that is visible, touch-enabled and running, holds the touch inside its rectangle and takes it.
// Main thread only.
class UITouchDispatcher : public engine::Ref,
                          public engine::TargetedTouchDelegate,
                          public engine::StandardTouchDelegate {
public:
    static UITouchDispatcher* getInstance();
    // Registers the router with the director's touch dispatcher (once, from the controller's start).
    bool init();

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void ccTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void ccTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void ccTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void ccTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Inserts before the first layer of the same or a higher z-order. Adding a layer twice is refused
    // with an assertion log.
    virtual void AddDelegate(GameLayerBase* layer);
    // Drops the layer; a touch it owns ends for the router.
    virtual void RemoveDelegate(GameLayerBase* layer);
    // Puts the layer on top of the modal stack.
    virtual void AddModalDelegate(GameLayerBase* layer);
    virtual void RemoveModalDelegate(GameLayerBase* layer);
    // Empties both lists (every scene switch); a touch in progress stays recorded until it ends.
    virtual void ClearAllDelegate();

    const std::vector<engine::RefPtr<GameLayerBase>>& getDelegates() const { return delegates; }
    const std::vector<engine::RefPtr<GameLayerBase>>& getModalStack() const { return modalStack; }
    GameLayerBase* getTopModal() const { return topModal.get(); }
    GameLayerBase* getOwner() const { return owner.get(); }
    engine::Touch* getCurrentTouch() const { return currentTouch.get(); }

private:
    UITouchDispatcher();
    GameLayerBase* activeModal() const;
    void dropTouch();
    static bool takesTouches(const GameLayerBase* layer);

    std::vector<engine::RefPtr<GameLayerBase>> delegates;
    std::vector<engine::RefPtr<GameLayerBase>> modalStack;
    engine::RefPtr<GameLayerBase> topModal;
    engine::RefPtr<GameLayerBase> owner;
    engine::RefPtr<engine::Touch> currentTouch;
};
