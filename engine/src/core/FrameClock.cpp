/*
 * Supplies each frame's time step, fixed or measured, and the wait before the next; nextDelta
 * records the frame start that secondsUntilNextFrame counts from.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/Clock.h"
#include "engine/core/Director.h"

namespace engine {

FrameClock::FrameClock(Mode mode, float fixedStep)
    : mode_(mode), fixedStep_(fixedStep > 0.0f ? fixedStep : 1.0f / 60.0f) {}

float FrameClock::nextDelta() {
    if (mode_ == Mode::FixedStep) return fixedStep_;
    const double now = Clock::monotonic();
    const double interval = Director::getInstance()->getAnimationInterval();
    // The first frame has no predecessor, so it reports the nominal interval.
    const double measured = hasPrevious_ ? now - previousStart_ : interval;
    hasPrevious_ = true;
    previousStart_ = now;
    return Director::clampFrameTime(measured);
}

double FrameClock::secondsUntilNextFrame() const {
    if (mode_ == Mode::FixedStep || !hasPrevious_) return 0.0;
    const double due = previousStart_ + Director::getInstance()->getAnimationInterval();
    // With a 20 ms interval and 15 ms already spent, 5 ms remain; a late frame gives 0.
    const double wait = due - Clock::monotonic();
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
