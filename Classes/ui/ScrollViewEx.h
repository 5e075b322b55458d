#pragma once

#include "engine/controls/ScrollView.h"

namespace engine {
class TargetedTouchDelegate;
}

// The engine's scroll view with what the window tables need: a hit area that follows the scaling
// of its ancestors (windows scale in and out), a drag detector that tells a press on a cell from
// a drag (more than 5 points along the view's direction: sideways for the tables), and forwarding of a press
// to its content, so that a button inside a cell fires when the finger lifts without having dragged.
//
// It gets touches from its parent layer only, never from the engine's dispatcher.
class ScrollViewEx : public engine::ScrollView {
public:
    // A null container is replaced by an empty game layer.
    static ScrollViewEx* create(const engine::Size& viewSize, engine::Node* container = nullptr);

    bool isMyTouchedMoved() const { return myTouchedMoved; }
    // The view's own scale times its ancestors'.
    float getTableScaleX() const;
    float getTableScaleY() const;
    // Share of a vertical list not yet scrolled past (1 at the top, 0 at the bottom).
    float getPercentOffset() const;
    // Where a tap must land: the view's rectangle in world space at the accumulated scale.
    engine::Rect hitArea() const;

    void registerWithTouchDispatcher() override {}
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    friend class engine::CreateAccess;
    ScrollViewEx() = default;

    engine::TargetedTouchDelegate* forwardTarget = nullptr;
    bool myTouchedMoved = false;
    engine::Vec2 touchDownLocation;
    engine::Vec2 lastMoveLocation;
};
