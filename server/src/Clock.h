#pragma once

#include <cstdint>

namespace zombies::server {

/// Source of wall-clock time for everything the server dates: sessions, daily rewards, suggestions.
/// Tests hand the server a ManualClock so that calendar days can be stepped without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the Unix epoch (UTC).
    virtual int64_t nowSeconds() const = 0;
};

}  // namespace zombies::server
