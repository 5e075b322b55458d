#pragma once

#include "Clock.h"

namespace zombies::server {

/// The real wall clock.
class SystemClock final : public Clock {
public:
    int64_t nowSeconds() const override;
};

}  // namespace zombies::server
