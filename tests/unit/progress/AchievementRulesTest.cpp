// The achievements' rules: what each kind counts, when one is reached (once, with its listener), what
// a claim and a restore from the server may change.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/AchievementRules.h"
#include "progress/PlayerDataNode.h"

namespace {

AchievementInfo row(int id, AchievementKind kind, int target, int param = 0) {
    AchievementInfo a;
    a.id = id;
    a.kind = static_cast<int>(kind);
    a.param = param;
    a.target = target;
    a.coins = 100 * id;
    return a;
}

TEST(AchievementRules, EachKindCountsItsOwnEvents) {
    struct Case {
        const char* what;
        AchievementInfo achievement;
        std::function<void(AchievementRules&, PlayerDataNode&)> play;
        long long progress;
    };
    const Case cases[] = {
        {"catches of one type", row(1, AchievementKind::Catches, 3, Zombie_Type_Duck),
         [](AchievementRules& r, PlayerDataNode&) {
             r.noteCatch(Zombie_Type_Duck, 10);
             r.noteCatch(Zombie_Type_Child, 10);  // another type
             r.noteCatch(Zombie_Type_Duck, 10);
         },
         2},
        {"bosses of every scene", row(1, AchievementKind::Bosses, 5),
         [](AchievementRules& r, PlayerDataNode&) {
             r.noteCatch(Zombie_Type_DaLiShen, 0);
             r.noteCatch(Zombie_Type_XiXueGui, 0);
             r.noteCatch(Zombie_Type_Giant, 0);  // big, but no scene boss
         },
         2},
        {"the biggest catch, not the sum", row(1, AchievementKind::BiggestCatch, 500),
         [](AchievementRules& r, PlayerDataNode&) {
             r.noteCatch(Zombie_Type_Normal, 300);
             r.noteCatch(Zombie_Type_Normal, 120);
         },
         300},
        {"the best battle, not the last", row(1, AchievementKind::BattleWin, 10000),
         [](AchievementRules& r, PlayerDataNode&) {
             r.noteBattleWon(4000);
             r.noteBattleWon(900);  // a later, poorer battle
         },
         4000},
        {"the level, capped at the target", row(1, AchievementKind::Level, 5),
         [](AchievementRules&, PlayerDataNode& p) { p.level = 12u; }, 5},
        {"scenes opened beyond the first", row(1, AchievementKind::ScenesUnlocked, 4),
         [](AchievementRules&, PlayerDataNode& p) {
             p.bufferSceneUnlockTimePoint[0] = 5;  // the first scene's slot does not count
             p.bufferSceneUnlockTimePoint[2] = 1700000000;
             p.bufferSceneUnlockTimePoint[5] = 1700000000;
         },
         2},
        {"the longest login run, not today's", row(1, AchievementKind::LoginStreak, 7),
         [](AchievementRules& r, PlayerDataNode& p) {
             p.loginDayCount = 4;
             r.noteRecord();
             p.loginDayCount = 1;  // the run broke
         },
         4},
        {"mini-game wins", row(1, AchievementKind::MiniGameWins, 10),
         [](AchievementRules& r, PlayerDataNode&) {
             r.noteMiniGameWin();
             r.noteMiniGameWin();
         },
         2},
        {"skills used", row(1, AchievementKind::SkillsUsed, 10),
         [](AchievementRules& r, PlayerDataNode&) { r.noteSkillUsed(); }, 1},
    };
    for (const Case& c : cases) {
        PlayerDataNode record;
        AchievementRules rules(record, {c.achievement});
        c.play(rules, record);
        EXPECT_EQ(rules.progress(c.achievement), c.progress) << c.what;
    }
}

TEST(AchievementRules, ReachedOnceWithTheListenerAndKeptWhenTheCountFalls) {
    PlayerDataNode record;
    AchievementRules rules(record,
                           {row(1, AchievementKind::Catches, 2, Zombie_Type_Child),
                            row(2, AchievementKind::BiggestCatch, 100), row(3, AchievementKind::Level, 3)});
    std::vector<int> heard;
    rules.setReachedListener(AchievementRules::kNoticeListener,
                             [&](const AchievementInfo& a) { heard.push_back(a.id); });
    EXPECT_TRUE(rules.noteCatch(Zombie_Type_Child, 50).empty());
    EXPECT_EQ(rules.noteCatch(Zombie_Type_Child, 150), (std::vector<int>{1, 2}));
    EXPECT_TRUE(rules.noteCatch(Zombie_Type_Child, 150).empty()) << "reached twice";
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    // The level rose elsewhere: the next look notices it.
    record.level = 3u;
    EXPECT_EQ(rules.noteRecord(), (std::vector<int>{3}));
    record.level = 1u;
    EXPECT_TRUE(rules.isReached(3)) << "a reached achievement stays reached";
    EXPECT_EQ(rules.reachedList(), "1,2,3");
    EXPECT_EQ(rules.claimableCount(), 3);
}

TEST(AchievementRules, ClaimsAndRestoresOnlyAdd) {
    PlayerDataNode record;
    AchievementRules rules(record, {row(1, AchievementKind::Level, 2), row(2, AchievementKind::Level, 50),
                                    row(3, AchievementKind::SkillsUsed, 9)});
    record.level = 2u;
    rules.noteRecord();
    EXPECT_TRUE(rules.isClaimable(1));
    EXPECT_FALSE(rules.isClaimable(2));
    EXPECT_TRUE(rules.markClaimed(1));
    EXPECT_FALSE(rules.isClaimable(1));
    EXPECT_FALSE(rules.markClaimed(40)) << "not in the table";

    // A new installation: the server's list brings back what the account reached and claimed.
    PlayerDataNode fresh;
    AchievementRules again(fresh, rules.getTable());
    EXPECT_EQ(again.restore({{1, true}, {3, false}, {60, true}, {-2, false}}), (std::vector<int>{1, 3}));
    EXPECT_TRUE(again.isClaimed(1));
    EXPECT_TRUE(again.isClaimable(3));
    EXPECT_FALSE(again.isReached(2));
    // A server that forgot a claim does not take it back.
    EXPECT_TRUE(again.restore({{1, false}}).empty());
    EXPECT_TRUE(again.isClaimed(1));
}

TEST(AchievementRules, RowsWithoutAFlagInTheRecordAreLeftOut) {
    PlayerDataNode record;
    AchievementRules rules(
        record, {row(0, AchievementKind::Level, 1), row(kAchievementFlagCount + 1, AchievementKind::Level, 1),
                 row(kAchievementFlagCount, AchievementKind::Level, 1)});
    EXPECT_EQ(rules.getTable().size(), 1u);
    EXPECT_EQ(rules.noteRecord(), (std::vector<int>{kAchievementFlagCount}));
}

}  // namespace
