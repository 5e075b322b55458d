#pragma once

#include "engine/core/Clock.h"

// The clock of a reproducible run: every time source advances with game time (frames x 1/60 s)
// from fixed starting values, so the game's timers, expiries and stamps come out the same in a
// headless replay as in the session that was recorded, however fast each machine drew its frames.
// The wall offset (--time-offset) still applies on top, through engine::Clock.
class GameTimeClock : public engine::Clock {
public:
    GameTimeClock(double wallStart, double upTimeStart) : wallStart_(wallStart), upTimeStart_(upTimeStart) {}

    // Game time since the start, seconds (the run loop's sum of frame steps).
    void setGameTime(double seconds) { gameTime_ = seconds; }
    double getGameTime() const { return gameTime_; }
    double getWallStart() const { return wallStart_; }
    double getUpTimeStart() const { return upTimeStart_; }

    double monotonicSeconds() const override { return gameTime_; }
    double wallSeconds() const override { return wallStart_ + gameTime_; }
    double upTimeSeconds() const override { return upTimeStart_ + gameTime_; }

private:
    double wallStart_;
    double upTimeStart_;
    double gameTime_ = 0.0;
};
