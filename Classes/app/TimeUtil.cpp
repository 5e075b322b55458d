/*
 * Turns engine::Clock readings into integer milliseconds, going through 64 bits so that the 32-bit
 * results wrap.
 */
#include "app/TimeUtil.h"

#include "engine/core/Clock.h"

uint32_t getMSTime() {
    return static_cast<uint32_t>(static_cast<uint64_t>(engine::Clock::monotonic() * 1000.0));
}

uint32_t getCurrentTime() {
    return static_cast<uint32_t>(getdCurrentTime());
}

uint64_t getdCurrentTime() {
    return static_cast<uint64_t>(engine::Clock::wallMillis());
}
