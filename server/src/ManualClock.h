#pragma once

#include <atomic>

#include "Clock.h"

namespace zombies::server {

/// A clock that only moves when told to; safe to read from the request threads while a test sets it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t start) : now_(start) {}
    int64_t nowSeconds() const override { return now_.load(); }
    void set(int64_t seconds) { now_.store(seconds); }
    void advance(int64_t seconds) { now_.fetch_add(seconds); }

private:
    std::atomic<int64_t> now_;
};

}  // namespace zombies::server
