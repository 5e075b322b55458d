#pragma once
// Time sources: monotonic seconds, wall-clock time and the host's up-time.
//
// Everything in the engine and the game reads time through Clock's static functions, so tests
// install a ManualClock and move time by hand. The wall offset (the game's --time-offset) shifts
// the wall clock only.

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds from an arbitrary fixed start; never goes backwards.
    virtual double monotonicSeconds() const = 0;
    /// Seconds since the Unix epoch, with fraction, before the wall offset.
    virtual double wallSeconds() const = 0;
    /// Seconds since the host booted.
    virtual double upTimeSeconds() const = 0;

    /// The installed clock (the system clock unless a test installed another).
    static const Clock& current();
    /// Installs `clock` (not owned; must outlive its use); null restores the system clock.
    static void install(const Clock* clock);

    static double monotonic();
    /// Wall time in whole seconds since the epoch, offset applied.
    static std::time_t now();
    /// Wall time with fraction, offset applied.
    static double wallNow();
    /// Wall time in milliseconds since the epoch, offset applied.
    static std::int64_t wallMillis();
    static double upTime();

    static void setWallOffset(std::int64_t seconds);
    static std::int64_t getWallOffset();
};

}  // namespace engine
