// Mission chains: drawing, taking up, counting, timing out and retrying, the reward formula.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/GameConfigLoad.h"
#include "engine/core/LogCapture.h"
#include "progress/GameMissionManager.h"
#include "progress/GameStorageManager.h"

namespace {

// Fills the target slots from the front. Slots beyond the given pairs keep their default values,
// which count as no target, so the list must not be longer than the arrays in the template.
MissionTemplate mission(int id, int ring, int timeLimit, int base, float coinFactor, float scale,
                        const std::vector<std::pair<int, int>>& targets) {
    MissionTemplate m;
    m.id = id;
    m.ring = ring;
    m.timeLimit = timeLimit;
    m.base = base;
    m.coinFactor = coinFactor;
    m.scale = scale;
    int t = 0;
    for (const auto& [type, count] : targets) {
        m.targetType[t] = type;
        m.targetCount[t] = count;
        ++t;
    }
    return m;
}

// Three scenes and 15 rings; ring r holds missions r*100+1 and r*100+2, each asking for r kills of
// zombie type 1 (ring 1 also wants two aunts) within 60 s.
class MissionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int scene : {1, 2, 11}) {
            SenceInfo info;
            info.sceneId = scene;
            config.SenceInfoVec.push_back(info);
        }
        for (int ring = 1; ring <= 15; ++ring) {
            for (int k = 1; k <= 2; ++k) {
                const std::vector<std::pair<int, int>> targets =
                    ring == 1 ? std::vector<std::pair<int, int>>{{1, 1}, {7, 2}}
                              : std::vector<std::pair<int, int>>{{1, ring}};
                config.MissionTemplateMap[ring].push_back(
                    mission(ring * 100 + k, ring, 60, 10, 0.01f, 2.0f, targets));
            }
        }
        // Level and coins are set before init because the rewards are worked out when the chains
        // are drawn: with level 5 and 1000 coins each mission pays 50.
        storage.setConfig(&config);
        storage.setGlobalCurPlayerLevel(5);
        storage.setGlobalCurPlayerCoins(1000);
        missions = storage.getMissionManager();
        missions->init();
    }

    // Reports kills one at a time, as the game does, so that a target can be reached, and the
    // mission closed, in the middle of a series.
    void kill(int type, int times = 1) {
        for (int i = 0; i < times; ++i) missions->updateMissionStatus(static_cast<Zombie_Type>(type));
    }

    GameConfigLoad config;
    // Declared after config because it keeps a pointer to it: members are destroyed in reverse
    // order, so the table outlives its user.
    GameStorageManager storage;
    // Owned by storage; this is only a shortcut to its mission manager.
    GameMissionManager* missions = nullptr;
};

}  // namespace

// The reward is ((level + base) + coins x factor) x scale, cut to a whole number and held between
// 0 and 99999. Both limits have to be applied before the conversion to unsigned: the row with
// 4000000000 coins reaches about 1.2 x 10^12, and the row with base -50 gives -45, and neither
// fits the type.
TEST(GameMissionManagerReward, FormulaAndCap) {
    struct Case {
        int base;
        float coinFactor, scale;
        unsigned level, coins, expected;
    } cases[] = {
        {10, 0.01f, 2.0f, 5, 1000, 50},             // ((5 + 10) + 1000 x 0.01) x 2
        {0, 0.5f, 1.0f, 1, 199997, 99999},          // 99999.5 truncates to the cap itself
        {0, 1.0f, 1.0f, 0, 99999, 99999},           // exactly the cap
        {0, 1.0f, 1.0f, 0, 99998, 99998},           // just below
        {0, 1.0f, 1.0f, 0, 100000, 99999},          // above: capped
        {1, 10.0f, 30.0f, 80, 4000000000u, 99999},  // far above
        {3, 0.0f, 1.5f, 2, 0, 7},                   // 7.5 truncates
        {-50, 0.0f, 1.0f, 5, 0, 0},                 // a negative row pays nothing
    };
    for (const Case& c : cases) {
        const MissionTemplate m = mission(1, 1, 60, c.base, c.coinFactor, c.scale, {{1, 1}});
        EXPECT_EQ(GameMissionManager::calculateReward(m, c.level, c.coins), c.expected)
            << "base " << c.base << " level " << c.level << " coins " << c.coins;
    }
}

TEST_F(MissionFixture, EverySceneGetsAChainOfFifteenOneMissionPerRing) {
    const DailyMissionMap& chains = missions->getDailyMissions();
    ASSERT_EQ(chains.size(), 3u);
    for (const auto& [scene, chain] : chains) {
        ASSERT_EQ(chain.size(), 15u) << "scene " << scene;
        for (int i = 0; i < 15; ++i) {
            // Integer division recovers the ring from the id: 1502 / 100 is 15. Either mission of
            // a ring may be drawn, so the test checks the ring and not the exact id.
            const uint32_t ring = chain[i].missionId / 100;
            EXPECT_EQ(ring, static_cast<uint32_t>(i + 1));
            EXPECT_FALSE(chain[i].isDone);
            EXPECT_EQ(chain[i].reward, 50u);
        }
    }
}

// The chains from init are already complete, so a new draw is needed after the ring is removed.
// The chain closes up over the gap instead of keeping an empty place.
TEST_F(MissionFixture, MissingRingIsReportedAndSkipped) {
    config.MissionTemplateMap.erase(7);
    engine::LogCapture logs;
    missions->createDailyMission();
    EXPECT_TRUE(logs.contains("Can not find mission huan_id:7"));
    EXPECT_EQ(missions->getDailyMissions().at(1).size(), 14u);
}

// Ring 1 wants one kill of type 1 and two of type 7, and is done only when both are met. Surplus
// kills do not raise a count beyond its target.
TEST_F(MissionFixture, CompletesWhenEveryTargetIsReached) {
    storage.setCurSceneId(1);
    storage.getOneMission(false);
    ASSERT_TRUE(storage.isPlayingOneMission());
    ASSERT_EQ(storage.getCurMissionTemplate().ring, 1);
    // Points at the live slot, so later kills show through it without fetching it again.
    MissionState* slot = storage.getCurMissionState();
    ASSERT_NE(slot, nullptr);

    kill(1, 3);  // only one counts
    kill(2);     // not a target
    EXPECT_EQ(slot->killCount[0], 1u);
    EXPECT_EQ(slot->killFlag[0], 1);
    EXPECT_FALSE(slot->isDone);
    kill(7);
    EXPECT_FALSE(slot->isDone);
    kill(7);
    EXPECT_TRUE(slot->isDone);
    EXPECT_FALSE(storage.isPlayingOneMission());
    // The pointer still shows the finished slot, since the next mission has not been taken up yet.
    kill(7);
    EXPECT_EQ(slot->killCount[1], 2u);  // not counted once done

    storage.getOneMission(false);  // ring 2: two kills of type 1
    EXPECT_EQ(storage.getCurMissionTemplate().ring, 2);
    kill(1, 2);
    EXPECT_TRUE(storage.getCurMissionState()->isDone);
}

TEST_F(MissionFixture, SingleTargetCompletesOnItsLastKill) {
    // A copy: marking missions done here has no effect until setDailyMissions puts the chains
    // back.
    DailyMissionMap chains = missions->getDailyMissions();
    for (int i = 0; i < 2; ++i) chains[2][i].isDone = true;
    missions->setDailyMissions(chains);
    // The scene is entered after the chains are replaced, so that the search for the first open
    // mission sees the new flags.
    storage.setCurSceneId(2);
    storage.getOneMission(false);
    // Unused target slots must count as met, otherwise a mission with one target could never
    // finish.
    ASSERT_EQ(storage.getCurMissionTemplate().ring, 3);  // one target, count 3, two empty targets
    kill(1, 2);
    EXPECT_FALSE(storage.getCurMissionState()->isDone);
    kill(1);
    EXPECT_TRUE(storage.getCurMissionState()->isDone);
    EXPECT_EQ(storage.getCurMissionState()->killCount[0], 3u);
}

// Four done missions occupy indices 0 to 3, so play resumes at index 4, which is ring 5.
TEST_F(MissionFixture, EnteringASceneResumesAtItsFirstOpenMission) {
    DailyMissionMap chains = missions->getDailyMissions();
    for (int i = 0; i < 4; ++i) chains[11][i].isDone = true;
    missions->setDailyMissions(chains);
    storage.setCurSceneId(11);
    storage.getOneMission(false);
    EXPECT_EQ(missions->getCurIndex(), 4);
    EXPECT_EQ(storage.getCurMissionTemplate().ring, 5);
    EXPECT_EQ(storage.getMisstionID(), chains[11][4].missionId);
}

// Follows one mission through a time-out and a second try. The retry keeps the same mission and
// index but clears the kills, the elapsed time and the failed flag, and works out the reward again
// from the current coins.
TEST_F(MissionFixture, TimedOutMissionIsRetriedWithAFreshCountdownAndReward) {
    storage.setCurSceneId(1);
    storage.getOneMission(false);
    const uint32_t first = storage.getCurMissionState()->missionId;
    kill(1);
    for (int frame = 0; frame < 60 * 60; ++frame) storage.update(1.0f / 60.0f);
    EXPECT_FALSE(storage.isMissionTimeOut());  // 60 s are not more than the limit yet
    storage.update(0.05f);
    EXPECT_TRUE(storage.isMissionTimeOut());
    EXPECT_EQ(storage.getMissionLeftTime(), 0.0f);
    kill(7);
    EXPECT_EQ(storage.getCurMissionState()->killCount[1], 0u);  // no counting after the time-out

    // The failed mark makes the next getOneMission take the same mission again instead of moving
    // on.
    storage.setCurMissionFailed(true);
    // Changed between the tries so that the new reward of 90 can be told apart from the 50 fixed
    // at drawing time.
    storage.setGlobalCurPlayerCoins(3000);
    storage.getOneMission(false);
    const MissionState* slot = storage.getCurMissionState();
    EXPECT_EQ(slot->missionId, first);
    EXPECT_EQ(missions->getCurIndex(), 0);
    EXPECT_EQ(slot->killCount[0], 0u);
    EXPECT_FALSE(storage.isMissionTimeOut());
    EXPECT_FALSE(missions->isCurMissionFailed());
    EXPECT_FLOAT_EQ(storage.getMissionLeftTime(), 60.0f);
    EXPECT_EQ(slot->reward, 90u);  // ((5 + 10) + 3000 x 0.01) x 2
}

TEST_F(MissionFixture, ChainOfFifteenEndsAllDone) {
    storage.setCurSceneId(2);
    for (int ring = 1; ring <= 15; ++ring) {
        ASSERT_TRUE(storage.isSenceHasMisssion());
        storage.getOneMission(false);
        ASSERT_EQ(storage.getCurMissionTemplate().ring, ring);
        kill(1, ring);
        // These kills matter in ring 1 only. In later rings they arrive when the mission is
        // already done and are ignored.
        kill(7, 2);
        ASSERT_TRUE(storage.getCurMissionState()->isDone) << "ring " << ring;
    }
    EXPECT_FALSE(storage.isSenceHasMisssion());
    EXPECT_EQ(storage.getMisstionID(), 0u);
    // The last completed mission alone does not set this; it turns true when getOneMission next
    // looks for a mission and finds none.
    EXPECT_FALSE(storage.isFinishCurSceneAllMission());
    storage.getOneMission(false);
    EXPECT_TRUE(storage.isFinishCurSceneAllMission());
    EXPECT_FALSE(storage.isPlayingOneMission());
}

TEST_F(MissionFixture, UnknownMissionIdKeepsThePreviousTargets) {
    storage.setCurSceneId(1);
    storage.getOneMission(false);
    kill(1);
    kill(7, 2);
    DailyMissionMap chains = missions->getDailyMissions();
    // Ring 1 is done by now, so this is the entry the next getOneMission picks. Its id has no
    // template, so the targets of ring 1 stay loaded, and the mission still counts as being
    // played.
    chains[1][1].missionId = 4242;  // no longer in the table
    missions->setDailyMissions(chains);
    storage.setCurSceneId(1);
    storage.getOneMission(false);
    EXPECT_EQ(storage.getCurMissionTemplate().ring, 1);
    EXPECT_TRUE(storage.isPlayingOneMission());
}

TEST_F(MissionFixture, RedrawingDropsTheSlotInPlay) {
    storage.setCurSceneId(1);
    storage.getOneMission(false);
    ASSERT_NE(storage.getCurMissionState(), nullptr);
    // A new draw replaces the chains, so a slot pointer into the old ones would dangle. The
    // current slot is therefore cleared along with them, and updateMissionStatus has to cope with
    // having none.
    storage.getNewDailyMission();
    EXPECT_EQ(storage.getCurMissionState(), nullptr);
    EXPECT_FALSE(storage.isPlayingOneMission());
    kill(1);  // nothing to count toward, nothing breaks
}

// Play is moved away from the starting state first, with a slot, 5 s on the timer and a failure
// mark, so each check below shows something that clear really reset.
TEST_F(MissionFixture, ClearForgetsSceneSlotAndTimers) {
    storage.setCurSceneId(1);
    storage.getOneMission(false);
    storage.update(5.0f);
    storage.setCurMissionFailed(true);
    storage.clear();
    EXPECT_EQ(storage.getCurSceneId(), 0u);
    // -1 means no mission is selected; 0 would be the first one of a chain.
    EXPECT_EQ(missions->getCurIndex(), -1);
    EXPECT_EQ(storage.getCurMissionState(), nullptr);
    EXPECT_EQ(storage.getCurMissionTemplate().id, 0);
    EXPECT_FALSE(missions->isCurMissionFailed());
    EXPECT_EQ(missions->getElapsedTime(), 0.0f);
}
