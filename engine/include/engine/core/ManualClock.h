/*
 * Keeps three separate counts of seconds and hands them out through the Clock interface; reading
 * one never changes it, so time stands still between calls to advance() or a setter.
 */
#pragma once

#include "engine/core/Clock.h"

namespace engine {

/// A clock that moves only when told to (tests). advance() moves all three readings.
class ManualClock : public Clock {
public:
    ManualClock(double monotonic = 0.0, double wall = 1.7e9, double upTime = 1000.0)
        : monotonic_(monotonic), wall_(wall), upTime_(upTime) {}

    double monotonicSeconds() const override { return monotonic_; }
    double wallSeconds() const override { return wall_; }
    double upTimeSeconds() const override { return upTime_; }

    void advance(double seconds) {
        monotonic_ += seconds;
        wall_ += seconds;
        upTime_ += seconds;
    }
    void setMonotonic(double seconds) { monotonic_ = seconds; }
    // Shifts this reading alone: from the defaults, setWall(0.0) leaves monotonic at 0.0 and up
    // time at 1000.0.
    void setWall(double secondsSinceEpoch) { wall_ = secondsSinceEpoch; }
    void setUpTime(double seconds) { upTime_ = seconds; }

private:
    double monotonic_;
    double wall_;
    double upTime_;
};

}  // namespace engine
