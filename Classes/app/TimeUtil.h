#pragma once

#include <cstdint>

// The game's clocks, all read through engine::Clock so that tests and --time-offset can move them.

// Milliseconds of the monotonic clock, cut to 32 bits (wraps after about 49 days): for intervals.
uint32_t getMSTime();
// Wall-clock milliseconds since the epoch, cut to 32 bits.
uint32_t getCurrentTime();
// Wall-clock milliseconds since the epoch.
uint64_t getdCurrentTime();
// Milliseconds from `oldMSTime` to `newMSTime` across a wrap of getMSTime().
inline uint32_t getMSTimeDiff(uint32_t oldMSTime, uint32_t newMSTime) {
    return newMSTime - oldMSTime;
}
