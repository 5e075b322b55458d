/*
 * Turns elapsed time into progress: each step adds dt and passes the completed share of the
 * duration to update.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes zero, which isDone() accepts immediately.
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0.0;
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed_ + TIME_EPSILON >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Covers a zero duration, avoiding a division by zero, and makes the finishing step exactly 1.
    // Otherwise 0.5 s of 2 s gives 0.25.
    float t = 1.0f;
    if (duration_ > 0.0f && !isDone()) t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

ActionInterval* ActionInterval::clone() const {
    return static_cast<ActionInterval*>(Action::clone());
}

ActionInterval* ActionInterval::reverse() const {
    return static_cast<ActionInterval*>(Action::reverse());
}

}  // namespace engine
