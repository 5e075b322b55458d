// The wave logic against a fake battle: the queue wave's stop, banner and start times, the first
// wave's queue and the random ones after it, the regular boss's warning and birth, the lock screen
// standing the queue clocks still, and the formations' warnings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameRandom.h"
#include "battle/BattleWaves.h"

namespace {

// Stands in for the battle that BattleWaves drives. Tests set the counts and switches that the
// queries return, and orders such as births, warnings, the banner and the wave start are logged as
// events. run() advances `now` and calls step(), step() calls back into these overrides, and
// happened() then searches the log by name and time.
struct FakeBattle : BattleWaveHost {
    int zombies = 0;
    bool lockScreen = false;
    bool airStrike = false;
    // Indexed by the state passed to queueZombieCount. Releases add to queued[1] and nothing here
    // takes away, so a test sets it to 0 to say that the queue's zombies are gone.
    int queued[2] = {0, 0};
    float timer = 0;
    std::vector<std::string> events;
    float now = 0;

    int livingZombieCount() const override { return zombies; }
    bool isLockScreenOn() const override { return lockScreen; }
    bool isAirStrikeOn() const override { return airStrike; }
    int queueZombieCount(int state) const override { return queued[state]; }
    void note(const std::string& what) { events.push_back(what + "@" + std::to_string(now)); }
    void spawnNormalZombie() override {}
    bool spawnBoss(int type) override {
        // A refused birth returns false and leaves no event, so a logged boss or formation is one
        // that the waves were allowed to bring out.
        if (holdBirths) return false;
        note("boss" + std::to_string(type));
        return true;
    }
    bool spawnFormation(int kind) override {
        if (holdBirths) return false;
        note("formation" + std::to_string(kind));
        return true;
    }
    bool holdBirths = false;
    void releaseQueue(int sub, int) override {
        note("release" + std::to_string(sub));
        // Each release counts as one zombie on the field and is reported back at once, while
        // step() is still running.
        ++queued[1];
        waves->noteQueueReleased();
    }
    void warnBoss(int type) override { note("warnBoss" + std::to_string(type)); }
    void warnFormation(int kind) override { note("warnFormation" + std::to_string(kind)); }
    void showQueueBanner() override { note("banner"); }
    void startQueueWave() override { note("wave"); }
    // Handed out by reference, so the wave logic writes its clock straight into this fake and
    // tests can read it as battle.timer.
    float& queueWaveTimer() override { return timer; }
    // The fake and the waves need each other, so this is set after both exist. It is used by
    // releaseQueue alone; tests that can reach a release must set it, while those with no queues
    // in their tables leave it null.
    BattleWaves* waves = nullptr;
};

BattleConfigTables sceneTables() {
    BattleConfigTables t;
    // Intervals of 100000 s lie far beyond the few hundred seconds a test plays, which keeps
    // formations and random bosses out unless a test lowers a value.
    t.formationInterval2 = t.formationInterval3 = t.formationInterval4 = 100000;
    t.randomBossInterval = 100000;
    t.queuesInScene = {{1, 7}, {1, 8}, {1, 9}};
    // Queue 7 gets the groups 70 and 71 with intervals of 1 and 3 s, and queues 8 and 9 follow the
    // same pattern, so a wave has released everything within about 4 s.
    for (int id : {7, 8, 9}) {
        t.queueGroups.push_back({id, id * 10, 1.0f, 1});
        t.queueGroups.push_back({id, id * 10 + 1, 3.0f, 2});
    }
    return t;
}

BattleWaves::Settings settings(float period) {
    BattleWaves::Settings s;
    s.queuePeriod = period;
    s.formationBounds[0][0] = s.formationBounds[0][1] = 100000;
    s.formationBounds[1][0] = s.formationBounds[1][1] = 100000;
    s.formationBounds[2][0] = s.formationBounds[2][1] = 100000;
    s.randomBossBounds[0] = s.randomBossBounds[1] = 100000;
    return s;
}

// Steps at 60 frames a second until `until` seconds of battle time.
void run(BattleWaves& waves, FakeBattle& battle, float until) {
    // The half step makes the loop stop at the frame nearest to `until` despite rounding in the
    // running sum. For 10 s, a clock at 9.983 still steps, while one at 9.9999 stops instead of
    // playing an extra frame.
    constexpr float dt = 1.0f / 60.0f;
    while (battle.now + dt / 2 < until) {
        // The clock moves before the step, so an event carries the time at the end of its frame.
        battle.now += dt;
        waves.step(dt);
    }
}

bool happened(const FakeBattle& b, const std::string& prefix, float from, float to) {
    for (const std::string& e : b.events) {
        const auto at = e.find('@');
        // The whole name before the @ has to match, despite the parameter's name: "boss21" finds
        // neither "warnBoss21" nor "boss210". Both time limits are inclusive.
        if (e.compare(0, at, prefix) != 0) continue;
        const float t = std::stof(e.substr(at + 1));
        if (t >= from && t <= to) return true;
    }
    return false;
}

TEST(BattleWaves, QueueWaveStopsTheFlowAtPMinus3ShowsTheBannerAtPMinusHalfAndStartsAtP) {
    GameRandom::seed(3);
    FakeBattle battle;
    BattleWaves waves(battle, settings(120), sceneTables());
    battle.waves = &waves;
    waves.setFirstQueueForced(false);
    run(waves, battle, 116.9f);
    EXPECT_EQ(waves.getPhase(), BattleWaves::Phase::Ordinary);
    run(waves, battle, 117.05f);
    EXPECT_TRUE(waves.isNormalFlowStopped());
    EXPECT_FALSE(waves.isBannerShown());
    run(waves, battle, 119.45f);
    EXPECT_FALSE(waves.isBannerShown());
    run(waves, battle, 119.55f);
    EXPECT_TRUE(waves.isBannerShown());
    EXPECT_TRUE(happened(battle, "banner", 119.49f, 119.52f));
    EXPECT_FALSE(waves.isQueueMode());
    run(waves, battle, 120.05f);
    ASSERT_TRUE(waves.isQueueMode());
    EXPECT_TRUE(happened(battle, "wave", 119.99f, 120.02f));
    EXPECT_EQ(battle.timer, 0.0f) << "the saved wave clock restarts with the wave";
    // Its queues come out by their intervals; the wave ends once all are out and their zombies gone.
    run(waves, battle, 124.5f);
    EXPECT_TRUE(waves.isAllQueuesReleased());
    EXPECT_TRUE(waves.isQueueMode()) << "queue zombies still on the field";
    battle.queued[1] = 0;
    run(waves, battle, 124.6f);
    EXPECT_FALSE(waves.isQueueMode());
    EXPECT_EQ(waves.getPhase(), BattleWaves::Phase::Ordinary);
}

TEST(BattleWaves, TheFirstWaveTakesTheScenesFirstQueueWithoutBannerAndLaterOnesPickAtRandom) {
    GameRandom::seed(11);
    FakeBattle battle;
    BattleWaves waves(battle, settings(20), sceneTables());
    battle.waves = &waves;
    std::set<int> later;
    run(waves, battle, 20.1f);
    ASSERT_TRUE(waves.isQueueMode());
    EXPECT_EQ(waves.getCurrentQueueId(), 7);
    EXPECT_FALSE(happened(battle, "banner", 0, 21)) << "the forced first wave comes unannounced";
    for (int wave = 0; wave < 12; ++wave) {
        run(waves, battle, battle.now + 5);
        battle.queued[1] = 0;
        run(waves, battle, battle.now + 21);
        ASSERT_TRUE(waves.isQueueMode());
        later.insert(waves.getCurrentQueueId());
    }
    EXPECT_EQ(later, (std::set<int>{7, 8, 9})) << "later waves draw from all the scene's queues";
    EXPECT_TRUE(happened(battle, "banner", 25, 1000));
}

TEST(BattleWaves, ABossWithBounds60And60ComesEvery60SecondsWarned10SecondsBefore) {
    FakeBattle battle;
    BattleConfigTables tables = sceneTables();
    tables.queuesInScene.clear();
    tables.regularBosses = {{21, 60, 60, 60}};
    BattleWaves waves(battle, settings(240), tables);
    // 185 s holds the births at about 60, 120 and 180 s and ends before a fourth warning, due near
    // 230 s.
    run(waves, battle, 185);
    std::vector<std::string> boss;
    // The search leaves out the first letter because it is a capital in "warnBoss21" and small in
    // "boss21"; one pass collects both in order.
    for (const std::string& e : battle.events)
        if (e.find("oss21") != std::string::npos) boss.push_back(e.substr(0, e.find('@')));
    EXPECT_EQ(boss, (std::vector<std::string>{"warnBoss21", "boss21", "warnBoss21", "boss21", "warnBoss21",
                                              "boss21"}));
    EXPECT_TRUE(happened(battle, "warnBoss21", 49.99f, 50.02f));
    EXPECT_TRUE(happened(battle, "boss21", 59.99f, 60.02f));
    // The clock restarts at the birth frame, so each period runs one frame (1/60 s) over.
    EXPECT_TRUE(happened(battle, "warnBoss21", 109.99f, 110.07f));
    EXPECT_TRUE(happened(battle, "boss21", 119.99f, 120.07f));
}

TEST(BattleWaves, ABossHeldBackAtItsTimeComesAsSoonAsBirthsAreAllowedWarnedOnce) {
    FakeBattle battle;
    BattleConfigTables tables = sceneTables();
    tables.queuesInScene.clear();
    tables.regularBosses = {{21, 60, 60, 60}};
    // A formation falls due at the same 60 s as the boss, so one hold tests both kinds of birth.
    // Its table needs a row to take part.
    tables.formationInterval4 = 60;
    tables.uncleBird4.resize(1);
    BattleWaves waves(battle, settings(240), tables);
    run(waves, battle, 55);
    battle.holdBirths = true;  // a lock screen from 55 s to 63 s
    run(waves, battle, 63);
    EXPECT_FALSE(happened(battle, "boss21", 0, 63));
    EXPECT_TRUE(waves.getRegularBosses()[0].warned) << "still announced, not lost";
    battle.holdBirths = false;
    // 0.05 s is three frames, so a birth found here came right after the hold ended and did not
    // wait for another 60 s period.
    run(waves, battle, 63.05f);
    EXPECT_TRUE(happened(battle, "boss21", 63.0f, 63.05f));
    EXPECT_TRUE(happened(battle, "formation4", 63.0f, 63.05f));
    int warnings = 0;
    for (const std::string& e : battle.events) warnings += e.rfind("warnBoss21", 0) == 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_LT(waves.getRegularBosses()[0].elapsed, 0.1f) << "its clock starts again from the birth";
}

TEST(BattleWaves, LockScreenAndAirStrikeStandTheQueueClocksStill) {
    FakeBattle battle;
    BattleWaves waves(battle, settings(30), sceneTables());
    battle.waves = &waves;
    run(waves, battle, 10);
    battle.lockScreen = true;
    run(waves, battle, 18);
    EXPECT_NEAR(battle.timer, 10.0f, 0.05f);
    battle.lockScreen = false;
    battle.airStrike = true;
    run(waves, battle, 25);
    EXPECT_NEAR(battle.timer, 10.0f, 0.05f);
    battle.airStrike = false;
    run(waves, battle, 45.1f);  // 10 + 20 s of running clock
    ASSERT_TRUE(waves.isQueueMode());
    // In the wave the queues wait while the screen is locked.
    battle.lockScreen = true;
    run(waves, battle, 50);
    EXPECT_EQ(waves.getQueuesReleased(), 0);
    battle.lockScreen = false;
    run(waves, battle, 51.1f);
    // The wave ran about 0.1 s before the lock and 1.1 s after it, which passes the first group's
    // 1 s interval but not the second's 3 s.
    EXPECT_EQ(waves.getQueuesReleased(), 1);
}

TEST(BattleWaves, FormationsAreWarnedTenSecondsAheadOnlyWhenTheirTableHasRows) {
    FakeBattle battle;
    BattleConfigTables tables = sceneTables();
    tables.queuesInScene.clear();
    // Both formations fall due at 30 s and only the first gets a table row, so the missing row is
    // the one difference between them.
    tables.formationInterval2 = 30;
    tables.formationInterval3 = 30;
    tables.uncleBird2.resize(1);
    BattleWaves waves(battle, settings(240), tables);
    run(waves, battle, 30.1f);
    // Warnings and births number the same formation differently: 16 is announced for the one born
    // as 2.
    EXPECT_TRUE(happened(battle, "warnFormation16", 19.99f, 20.02f));
    EXPECT_TRUE(happened(battle, "formation2", 29.99f, 30.02f));
    EXPECT_FALSE(happened(battle, "warnFormation17", 0, 31)) << "an empty table warns of nothing";
}

}  // namespace
