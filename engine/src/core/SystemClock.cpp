/*
 * Reads the platform clocks as seconds in a double. Wall time can jump when the system clock is
 * set; monotonic time cannot go backwards.
 */
#include "engine/core/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::wallSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// CLOCK_BOOTTIME also counts time spent suspended. Without it, or if the call fails, monotonic
// time is returned.
double SystemClock::upTimeSeconds() const {
#if defined(CLOCK_BOOTTIME)
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
#endif
    return monotonicSeconds();
}

const SystemClock& SystemClock::instance() {
    static const auto* clock = new SystemClock();  // readable from exit-time destructors
    return *clock;
}

}  // namespace engine
