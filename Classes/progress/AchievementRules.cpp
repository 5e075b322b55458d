#include "progress/AchievementRules.h"

#include <algorithm>

namespace {

constexpr int kFirstBoss = Zombie_Type_DaLiShen;
constexpr int kLastBoss = Zombie_Type_XiXueGui;

bool validId(int id) {
    return id >= 1 && id <= kAchievementFlagCount;
}

}  // namespace

AchievementRules::AchievementRules(PlayerDataNode& record, std::vector<AchievementInfo> table)
    : record_(record), table_(std::move(table)) {
    // Rows whose id has no flag in the record could never be kept; the table check refuses them.
    table_.erase(
        std::remove_if(table_.begin(), table_.end(), [](const AchievementInfo& a) { return !validId(a.id); }),
        table_.end());
}

std::vector<int> AchievementRules::noteCatch(Zombie_Type type, long long payout) {
    if (type >= 1 && type <= kLastBoss) ++record_.achievementCounters[type - 1];
    int64_t& best = record_.achievementCounters[kBestCatch];
    best = std::max<int64_t>(best, payout);
    return markReached();
}

std::vector<int> AchievementRules::noteBattleWon(long long won) {
    int64_t& best = record_.achievementCounters[kBestBattleWin];
    if (won <= best) return {};
    best = won;
    return markReached();
}

std::vector<int> AchievementRules::noteMiniGameWin() {
    ++record_.achievementCounters[kMiniGameWins];
    return markReached();
}

std::vector<int> AchievementRules::noteSkillUsed() {
    ++record_.achievementCounters[kSkillsUsed];
    return markReached();
}

long long AchievementRules::openScenes() const {
    // Scene 1 is open from the start; every other scene open has its unlock time.
    const auto& points = record_.bufferSceneUnlockTimePoint;
    return std::count_if(points.begin() + 1, points.end(), [](int64_t t) { return t != 0; });
}

std::vector<int> AchievementRules::noteRecord() {
    int64_t& streak = record_.achievementCounters[kBestLoginStreak];
    streak = std::max<int64_t>(streak, record_.loginDayCount);
    int64_t& scenes = record_.achievementCounters[kBestScenes];
    scenes = std::max<int64_t>(scenes, openScenes());
    return markReached();
}

const AchievementInfo* AchievementRules::find(int id) const {
    for (const AchievementInfo& a : table_)
        if (a.id == id) return &a;
    return nullptr;
}

long long AchievementRules::count(const AchievementInfo& a) const {
    const auto& c = record_.achievementCounters;
    switch (static_cast<AchievementKind>(a.kind)) {
        case AchievementKind::Catches:
            return a.param >= 1 && a.param <= kLastBoss ? c[a.param - 1] : 0;
        case AchievementKind::Bosses: {
            long long bosses = 0;
            for (int type = kFirstBoss; type <= kLastBoss; ++type) bosses += c[type - 1];
            return bosses;
        }
        case AchievementKind::BiggestCatch:
            return c[kBestCatch];
        case AchievementKind::BattleWin:
            return c[kBestBattleWin];
        case AchievementKind::Level:
            return record_.level.getInt();
        case AchievementKind::ScenesUnlocked:
            return std::max<long long>(c[kBestScenes], openScenes());
        case AchievementKind::LoginStreak:
            return std::max<long long>(c[kBestLoginStreak], record_.loginDayCount);
        case AchievementKind::MiniGameWins:
            return c[kMiniGameWins];
        case AchievementKind::SkillsUsed:
            return c[kSkillsUsed];
    }
    return 0;
}

long long AchievementRules::progress(const AchievementInfo& a) const {
    return std::min<long long>(count(a), a.target);
}

bool AchievementRules::flag(const std::array<uint8_t, kAchievementFlagCount>& flags, int id) {
    return validId(id) && flags[id - 1] != 0;
}

bool AchievementRules::isReached(int id) const {
    return flag(record_.achievementReached, id);
}

bool AchievementRules::isClaimed(int id) const {
    return flag(record_.achievementClaimed, id);
}

int AchievementRules::claimableCount() const {
    return static_cast<int>(std::count_if(table_.begin(), table_.end(),
                                          [this](const AchievementInfo& a) { return isClaimable(a.id); }));
}

std::vector<int> AchievementRules::reachedIds() const {
    std::vector<int> ids;
    for (const AchievementInfo& a : table_)
        if (isReached(a.id)) ids.push_back(a.id);
    return ids;
}

std::string AchievementRules::reachedList() const {
    std::string list;
    for (int id : reachedIds()) list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

std::vector<int> AchievementRules::markReached() {
    std::vector<int> reached;
    for (const AchievementInfo& a : table_) {
        if (isReached(a.id) || count(a) < a.target) continue;
        record_.achievementReached[a.id - 1] = 1;
        reached.push_back(a.id);
    }
    // Listeners run after the flags are set: one that opens a window sees the whole new state.
    for (const Listener& listener : listeners_)
        if (listener)
            for (int id : reached) listener(*find(id));
    return reached;
}

bool AchievementRules::markClaimed(int id) {
    if (find(id) == nullptr) return false;
    record_.achievementReached[id - 1] = 1;
    record_.achievementClaimed[id - 1] = 1;
    return true;
}

std::vector<int> AchievementRules::restore(const std::vector<std::pair<int, bool>>& fromServer) {
    std::vector<int> added;
    for (const auto& [id, claimed] : fromServer) {
        if (find(id) == nullptr) continue;
        if (!isReached(id)) added.push_back(id);
        record_.achievementReached[id - 1] = 1;
        if (claimed) record_.achievementClaimed[id - 1] = 1;
    }
    return added;
}
