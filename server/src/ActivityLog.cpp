#include "ActivityLog.h"

#include <algorithm>
#include <vector>

#include "GameStore.h"

namespace zombies::server {

void ActivityLog::count(const char* kind, int64_t now) {
    std::lock_guard lock(mutex_);
    ++counts_[{now / 3600, kind}];
}

void ActivityLog::seen(int64_t userId, int64_t now, int64_t day) {
    std::lock_guard lock(mutex_);
    auto [it, added] = lastQueued_.try_emplace(userId, now);
    if (!added) {
        if (now - it->second < kSeenEverySeconds && now >= it->second) return;
        it->second = now;
    }
    int64_t& last = seen_[{day, userId}];
    last = std::max(last, now);
}

void ActivityLog::flush(GameStore& store) {
    std::vector<ActivityCount> counts;
    std::vector<PlayerSeen> seen;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, n] : counts_) counts.push_back({key.first, key.second, n});
        for (const auto& [key, last] : seen_) seen.push_back({key.first, key.second, last});
        counts_.clear();
        seen_.clear();
        // Players quiet for a day are forgotten: the map holds the players of the last day only.
        int64_t newest = 0;
        for (const auto& [user, when] : lastQueued_) newest = std::max(newest, when);
        std::erase_if(lastQueued_, [newest](const auto& entry) { return newest - entry.second > 86400; });
    }
    try {
        store.addActivity(counts, seen);
    } catch (...) {
        // Kept for the next write; the counts of the meantime add to them.
        std::lock_guard lock(mutex_);
        for (const ActivityCount& a : counts) counts_[{a.hour, a.kind}] += a.count;
        for (const PlayerSeen& p : seen) {
            int64_t& last = seen_[{p.day, p.userId}];
            last = std::max(last, p.lastSeen);
        }
        throw;
    }
}

}  // namespace zombies::server
