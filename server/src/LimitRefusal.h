#pragma once

#include <cstdint>
#include <string>

#include "RequestError.h"

namespace zombies::server {

/// A request over one of the limits a public server sets: answered 429 with Retry-After. `firstRefusal`
/// is set for the first refusal of its key in the limit's window, the one that is logged.
class LimitRefusal : public RequestError {
public:
    LimitRefusal(const std::string& reason, int64_t retryAfter, bool firstRefusal)
        : RequestError(429, reason), retryAfter_(retryAfter), firstRefusal_(firstRefusal) {}
    int64_t retryAfter() const { return retryAfter_; }
    bool firstRefusal() const { return firstRefusal_; }

private:
    int64_t retryAfter_;
    bool firstRefusal_;
};

}  // namespace zombies::server
