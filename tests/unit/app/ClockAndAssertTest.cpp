/*
 * Checks the time helpers against a hand-driven clock, and that a failed GAME_ASSERT logs one
 * error and lets the code run on.
 */
#include <gtest/gtest.h>

#include "app/GameAssert.h"
#include "app/TimeUtil.h"
#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ManualClock.h"

TEST(TimeUtil, ReadsTheEngineClocks) {
    engine::ManualClock clock(12.3456, 1700000000.25, 50.0);
    engine::Clock::install(&clock);
    EXPECT_EQ(getMSTime(), 12345u);
    EXPECT_EQ(getdCurrentTime(), 1700000000250ull);
    EXPECT_EQ(getCurrentTime(), static_cast<uint32_t>(1700000000250ull));
    // The monotonic milliseconds wrap at 32 bits; differences still come out right.
    clock.setMonotonic(4294967.290);
    // About 4294967290 ms is 6 short of 2^32, so 10 ms later the reading is about 4, and unsigned
    // subtraction still gives 10.
    const uint32_t before = getMSTime();
    clock.advance(0.010);
    EXPECT_EQ(getMSTimeDiff(before, getMSTime()), 10u);
    // The clock is a local of this test, so it is uninstalled before it goes out of scope.
    engine::Clock::install(nullptr);
}

TEST(GameAssert, LogsThePlaceAndContinues) {
    engine::LogCapture logs;
    bool reached = false;
    GAME_ASSERT("Test", 1 + 1 == 3);
    reached = true;
    EXPECT_TRUE(reached);
    ASSERT_EQ(logs.records().size(), 1u);
    EXPECT_EQ(logs.records()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(logs.contains("ClockAndAssertTest function:TestBody line:")) << logs.lines()[0];
    logs.clear();
    GAME_ASSERT("Test", true);
    EXPECT_TRUE(logs.records().empty());
}
