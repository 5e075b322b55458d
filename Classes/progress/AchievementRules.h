#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigRecords.h"
#include "progress/PlayerDataNode.h"
#include "progress/ZombieType.h"

// What an achievement counts (the table's `kind` column).
enum class AchievementKind : int {
    Catches = 1,       // catches of the zombie type in `param`
    Bosses = 2,        // catches of the scene bosses (types 21 to 29)
    BiggestCatch = 3,  // the most coins one catch paid
    BattleWin = 4,     // the most coins won in one battle
    Level = 5,
    ScenesUnlocked = 6,  // the most scenes open at once beyond the first (timed unlocks expire)
    LoginStreak = 7,     // the longest run of daily logins
    MiniGameWins = 8,    // lucky-wheel spins and scale games that paid
    SkillsUsed = 9,      // skills and air strikes started
};

// The achievements behind the battle's trophy: their counters, which are reached, which are paid.
// It is handed the save record (whose achievement fields it keeps) and the achievement table, and
// reads nothing else, so a test or the simulator makes one without a director.
//
// Reaching is noted in the record as it happens: every note answers the achievements it reached
// now, and calls the reached listeners with each. A reached achievement stays reached; its reward is
// claimed once (the server answers which claim pays), and a restore from the server only adds.
class AchievementRules {
public:
    // The counter slots of the record's achievementCounters beside the 29 catch counts (slot type - 1).
    enum Slot : int {
        kBestCatch = 29,
        kBestBattleWin = 30,
        kBestLoginStreak = 31,
        kMiniGameWins = 32,
        kSkillsUsed = 33,
        kBestScenes = 34
    };

    using Listener = std::function<void(const AchievementInfo&)>;
    // Who hears of a reached achievement: the running battle's notice and the server report.
    enum ListenerSlot : int { kNoticeListener = 0, kReportListener = 1, kListenerSlots = 2 };

    AchievementRules(PlayerDataNode& record, std::vector<AchievementInfo> table);

    // --- what happened (each answers the ids it reached now)
    // One zombie of `type` caught for `payout` coins.
    std::vector<int> noteCatch(Zombie_Type type, long long payout);
    // The coins won so far in the running battle.
    std::vector<int> noteBattleWon(long long won);
    std::vector<int> noteMiniGameWin();
    std::vector<int> noteSkillUsed();
    // Level, scenes and the login run live elsewhere in the record: looks at them now.
    std::vector<int> noteRecord();

    // --- the book
    const std::vector<AchievementInfo>& getTable() const { return table_; }
    const AchievementInfo* find(int id) const;
    // How far the player is, capped at the target.
    long long progress(const AchievementInfo& a) const;
    bool isReached(int id) const;
    bool isClaimed(int id) const;
    // Reached and its reward not paid yet.
    bool isClaimable(int id) const { return isReached(id) && !isClaimed(id); }
    int claimableCount() const;
    // The reached ids, in table order.
    std::vector<int> reachedIds() const;
    // "3,7,12": the reached ids as the server's list request names them.
    std::string reachedList() const;

    // --- claims and the server
    // The reward of `id` was paid (marks it reached too). False for an id outside the table.
    bool markClaimed(int id);
    // What the account has on the server: each (id, claimed) is marked reached, and claimed when the
    // server says so. Ids outside the table are left out. Answers the ids newly reached.
    std::vector<int> restore(const std::vector<std::pair<int, bool>>& fromServer);

    // An empty listener clears the slot.
    void setReachedListener(ListenerSlot slot, Listener listener) { listeners_[slot] = std::move(listener); }

private:
    long long count(const AchievementInfo& a) const;
    long long openScenes() const;
    std::vector<int> markReached();
    static bool flag(const std::array<uint8_t, kAchievementFlagCount>& flags, int id);

    PlayerDataNode& record_;
    std::vector<AchievementInfo> table_;
    std::array<Listener, kListenerSlots> listeners_;
};
