#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zombies::server {

/// Counts events per key in fixed windows of `windowSeconds` and refuses those beyond `limit` in a
/// window. A limit of 0 refuses nothing. The counts are this process's own.
class RateLimiter {
public:
    struct Verdict {
        bool allowed = true;
        bool firstRefusal = false;  ///< the first refusal of this key in this window: log it, once
        int64_t retryAfter = 0;     ///< seconds until the window ends
    };

    RateLimiter(int64_t limit, int64_t windowSeconds) : limit_(limit), window_(windowSeconds) {}

    /// Counts one event and says whether it was within the limit.
    Verdict hit(const std::string& key, int64_t now);
    /// Whether one more event would be within the limit, without counting it.
    Verdict check(const std::string& key, int64_t now);
    int64_t limit() const { return limit_; }

private:
    // Far more keys than any window sees from honest clients; beyond it the window starts over rather
    // than let a flood of made-up keys grow the map without end.
    static constexpr size_t kMaxKeys = 200000;

    struct Count {
        int64_t events = 0;
        bool refusalLogged = false;
    };

    Verdict decide(const std::string& key, int64_t now, bool count);

    int64_t limit_;
    int64_t window_;
    std::mutex mutex_;
    int64_t windowStart_ = INT64_MIN;
    std::unordered_map<std::string, Count> counts_;
};

}  // namespace zombies::server
