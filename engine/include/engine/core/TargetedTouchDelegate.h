#pragma once

#include "engine/core/TouchDelegate.h"

namespace engine {

class Event;
class Touch;

/// Receives touches one at a time. Answering true from ccTouchBegan claims the touch: its moves,
/// end or cancel then come to this delegate (and, if it swallows, to no lower-priority one).
class TargetedTouchDelegate : public virtual TouchDelegate {
public:
    virtual bool ccTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void ccTouchMoved(Touch* touch, Event* event) {}
    virtual void ccTouchEnded(Touch* touch, Event* event) {}
    virtual void ccTouchCancelled(Touch* touch, Event* event) {}
};

}  // namespace engine
