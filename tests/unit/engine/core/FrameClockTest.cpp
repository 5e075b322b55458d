// The run loop's frame times: fixed steps, measured and clamped real time, pacing.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/FrameClock.h"
#include "engine/core/ManualClock.h"
#include "support/EngineSingletons.h"

using namespace engine;

namespace {

class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        Clock::install(&manual);
    }
    void TearDown() override { Clock::install(nullptr); }
    ManualClock manual{100.0};
};

TEST_F(FrameClockTest, FixedModeIgnoresTheClock) {
    FrameClock clock(FrameClock::Mode::FixedStep);
    manual.advance(5.0);
    EXPECT_FLOAT_EQ(clock.nextDelta(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(clock.nextDelta(), 1.0f / 60.0f);
    EXPECT_EQ(clock.secondsUntilNextFrame(), 0.0);
}

TEST_F(FrameClockTest, RealTimeMeasuresClampsAndPaces) {
    FrameClock clock(FrameClock::Mode::RealTime);
    EXPECT_NEAR(clock.nextDelta(), 1.0 / 60.0, 1e-6);  // first frame: one interval
    manual.advance(0.004);
    EXPECT_NEAR(clock.secondsUntilNextFrame(), 1.0 / 60.0 - 0.004, 1e-9);
    manual.advance(0.03);
    EXPECT_EQ(clock.secondsUntilNextFrame(), 0.0);  // the frame overran
    EXPECT_NEAR(clock.nextDelta(), 0.034, 1e-6);
    manual.advance(30.0);  // the process was stopped
    EXPECT_FLOAT_EQ(clock.nextDelta(), Director::MAX_FRAME_TIME);
    EXPECT_EQ(clock.nextDelta(), 0.0f);  // no time passed
    clock.reset();
    manual.advance(2.0);
    EXPECT_NEAR(clock.nextDelta(), 1.0 / 60.0, 1e-6);
}

}  // namespace
