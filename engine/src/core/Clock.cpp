/*
 * Routes time reads through the installed clock, or the system clock when none is set. Wall
 * readings add an offset in seconds; monotonic and up time ignore it.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <cmath>

#include "engine/core/SystemClock.h"

namespace engine {

namespace {
std::atomic<const Clock*> installed{nullptr};
std::atomic<std::int64_t> wallOffset{0};
}  // namespace

const Clock& Clock::current() {
    const Clock* clock = installed.load();
    return clock ? *clock : SystemClock::instance();
}

void Clock::install(const Clock* clock) {
    // Only the pointer is kept, so the clock must live until another is installed; null returns to
    // the system clock.
    installed.store(clock);
}

double Clock::monotonic() {
    return current().monotonicSeconds();
}
double Clock::wallNow() {
    return current().wallSeconds() + static_cast<double>(wallOffset.load());
}
std::time_t Clock::now() {
    // floor keeps rounding downwards before zero too: -0.5 becomes -1, where a bare cast gives 0.
    return static_cast<std::time_t>(std::floor(wallNow()));
}
std::int64_t Clock::wallMillis() {
    return static_cast<std::int64_t>(std::floor(wallNow() * 1000.0));
}
double Clock::upTime() {
    return current().upTimeSeconds();
}
void Clock::setWallOffset(std::int64_t seconds) {
    wallOffset.store(seconds);
}
std::int64_t Clock::getWallOffset() {
    return wallOffset.load();
}

}  // namespace engine
