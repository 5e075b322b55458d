/*
 * Both entry points share one decision, made under a mutex over a single map of counts that is
 * emptied whenever the time falls in another window.
 */
#include "RateLimiter.h"

namespace zombies::server {

RateLimiter::Verdict RateLimiter::hit(const std::string& key, int64_t now) {
    return decide(key, now, true);
}

RateLimiter::Verdict RateLimiter::check(const std::string& key, int64_t now) {
    return decide(key, now, false);
}

RateLimiter::Verdict RateLimiter::decide(const std::string& key, int64_t now, bool count) {
    if (limit_ <= 0) return {};
    // Rounds down to a window boundary for negative times too: with a 60-second window, 125 gives
    // 120 and -5 gives -60.
    const int64_t start = now - (now % window_ + window_) % window_;
    std::lock_guard lock(mutex_);
    if (start != windowStart_ || counts_.size() >= kMaxKeys) {
        windowStart_ = start;
        counts_.clear();
    }
    Count& seen = counts_[key];
    if (seen.events < limit_) {
        if (count) ++seen.events;
        return {};
    }
    Verdict refused{false, !seen.refusalLogged, start + window_ - now};
    seen.refusalLogged = true;
    return refused;
}

}  // namespace zombies::server
