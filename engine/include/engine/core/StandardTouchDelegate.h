#pragma once

#include <vector>

#include "engine/core/TouchDelegate.h"

namespace engine {

class Event;
class Touch;

/// Receives every unswallowed touch of a frame's event at once (multi-touch).
class StandardTouchDelegate : public virtual TouchDelegate {
public:
    virtual void ccTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}
};

}  // namespace engine
