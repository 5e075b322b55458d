#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace zombies::server {

class GameStore;

/// What the live view counts as requests are answered (logins, daily rewards taken, refusals and
/// limits hit, the players making requests), kept in memory and written to the store in one
/// transaction now and then, so a flood of refused requests costs no write each. A player's last
/// time is queued at most once a minute. Thread-safe.
class ActivityLog {
public:
    // The kinds of events the live view shows.
    static constexpr const char* kLogin = "login";
    static constexpr const char* kDailyReward = "daily reward";
    static constexpr const char* kLimitDeviceCreations = "limit: account creations per device";
    static constexpr const char* kLimitAddressCreations = "limit: account creations per address";
    static constexpr const char* kLimitAccountRequests = "limit: requests per account";
    static constexpr const char* kRefusedSession = "refused: no valid session";
    static constexpr const char* kRefusedMalformed = "refused: malformed request";
    static constexpr const char* kRefusedAdminKey = "refused: wrong admin key";
    static constexpr const char* kBusy = "busy: storage";

    /// A player's request counts once a minute at most.
    static constexpr int64_t kSeenEverySeconds = 60;

    void count(const char* kind, int64_t now);
    /// `day` in the server's day zone.
    void seen(int64_t userId, int64_t now, int64_t day);
    /// Writes what was counted since the last write; what a failed write held is kept for the next.
    void flush(GameStore& store);

private:
    std::mutex mutex_;
    std::map<std::pair<int64_t, std::string>, int64_t> counts_;  // (hour, kind) -> count
    std::map<std::pair<int64_t, int64_t>, int64_t> seen_;        // (day, user) -> last seen
    std::unordered_map<int64_t, int64_t> lastQueued_;            // user -> when last queued
};

}  // namespace zombies::server
