#pragma once

#include "engine/core/Clock.h"

namespace engine {

/// The operating system's clocks (steady clock, system clock, boot-time clock).
class SystemClock : public Clock {
public:
    double monotonicSeconds() const override;
    double wallSeconds() const override;
    double upTimeSeconds() const override;

    static const SystemClock& instance();
};

}  // namespace engine
