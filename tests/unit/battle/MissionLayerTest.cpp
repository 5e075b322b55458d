// The challenge mission in the battle: taking one up, the countdown, failing and retrying,
// completing with its reward and animation.
#include "battle/MissionLayer.h"

#include <gtest/gtest.h>

#include "engine/controls/Menu.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "unit/zombie/ZombieTestSupport.h"

namespace {
using namespace zombie_test;
using engine::Vec2;

// Takes up challenge missions through startChallengeMission(), reports kills to storage() and
// steps the clock, then looks at the panel, the button and the balance. SetUp() gives scene 3 a
// chain of fifteen like missions: two ducks and one child within 40 s. kill() only records the
// kill; the panel ends a mission in a later step(), so a step has to follow the kills before the
// outcome can be checked.
class MissionLayerTest : public ZombieWorld {
protected:
    void SetUp() override {
        ZombieWorld::SetUp();
        GameConfigLoad* config = GameConfigLoad::getInstance();
        config->SenceInfoVec = {SenceInfo{}};
        config->SenceInfoVec[0].sceneId = 3;
        config->MissionTemplateMap.clear();
        for (int ring = 1; ring <= 15; ++ring) {
            MissionTemplate m;
            m.id = 100 + ring;
            m.ring = ring;
            m.timeLimit = 40;
            m.base = 10;
            m.coinFactor = 0.01f;
            m.scale = 2.0f;
            m.targetType[0] = Zombie_Type_Duck;
            m.targetCount[0] = 2;
            m.targetType[1] = Zombie_Type_Child;
            m.targetCount[1] = 1;
            // One template for each ring, so there is no chance in which mission a ring gets.
            config->MissionTemplateMap[ring].push_back(m);
        }
        storage()->setGlobalCurPlayerLevel(5);
        storage()->setGlobalCurPlayerCoins(1000);
        // Has to come after the templates, the scene and the level above, which the day's missions
        // are built from.
        storage()->getNewDailyMission();
        storage()->setCurSceneId(3);
        button = engine::Sprite::create();
        battle->addChild(button, 2000, MissionLayer::kChallengeButtonTag);
    }

    // Looked up anew on each call, because the panel leaves the battle when a mission ends;
    // nullptr then means that none is up.
    MissionLayer* panel() {
        return dynamic_cast<MissionLayer*>(battle->getChildByTag(MissionLayer::kMissionLayerTag));
    }
    // A kill as the zombie reports it (without a drop, so the balance moves by the reward only).
    void kill(Zombie_Type type) { storage()->updateMissionStatus(type); }

    // Not owned here: the battle holds it as a child.
    engine::Sprite* button = nullptr;
};

TEST_F(MissionLayerTest, CountdownText) {
    // Seconds are cut, not rounded, so 5.9 shows 00:05. A negative rest shows 00:00, and 725 s =
    // 12 x 60 + 5 shows 12:05.
    struct Case {
        float left;
        const char* text;
    } cases[] = {{0, "00:00"},  {-3, "00:00"},  {5.9f, "00:05"}, {59, "00:59"},
                 {65, "01:05"}, {600, "10:00"}, {725, "12:05"}};
    for (const Case& c : cases) EXPECT_EQ(MissionLayer::countdownText(c.left), c.text) << c.left;
}

TEST_F(MissionLayerTest, PressingTheButtonOpensThePanelOnce) {
    MissionLayer* opened = MissionLayer::startChallengeMission(battle);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(panel(), opened);
    EXPECT_EQ(opened->getZOrder(), MissionLayer::kMissionLayerZOrder);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(storage()->isPlayingOneMission());
    EXPECT_EQ(storage()->getCurMissionState()->reward, 50u);  // ((5 + 10) + 1000 x 0.01) x 2
    // A second press during a mission gives nullptr and opens no second panel.
    EXPECT_EQ(MissionLayer::startChallengeMission(battle), nullptr);
    EXPECT_EQ(opened->inspectClass(), "MissionLayer");
}

TEST_F(MissionLayerTest, RunningOutOfTimeFailsAndThePressRetriesTheSameMission) {
    MissionLayer::startChallengeMission(battle);
    // Some progress for the retry to wipe out.
    kill(Zombie_Type_Duck);
    step(1.0f / 60.0f);
    const unsigned id = storage()->getCurMissionTemplate().id;
    step(10.0f);
    EXPECT_TRUE(panel()->isHurryUp());  // 40 - 11.3 s < 30 s
    // Together with the 10 s and the first frame this is just over the limit of 40 s.
    step(30.0f);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(button->isVisible());
    // A different balance, so that a reward kept from the first try would be noticed.
    storage()->setGlobalCurPlayerCoins(3000);
    ASSERT_NE(MissionLayer::startChallengeMission(battle), nullptr);
    EXPECT_EQ(storage()->getCurMissionTemplate().id, id);
    EXPECT_EQ(storage()->getCurMissionState()->killCount[0], 0u);
    EXPECT_EQ(storage()->getCurMissionState()->reward, 90u);  // recomputed: (15 + 30) x 2
    EXPECT_NEAR(storage()->getMissionLeftTime(), 40.0f, 0.1f);
    EXPECT_FALSE(panel()->isHurryUp());
}

TEST_F(MissionLayerTest, CompletingPaysTheRewardAndPlaysTheAnimation) {
    MissionLayer::startChallengeMission(battle);
    const unsigned before = coins();
    // One duck and the child leave one duck missing, so the panel stays.
    kill(Zombie_Type_Duck);
    kill(Zombie_Type_Child);
    step(1.0f / 60.0f);
    EXPECT_NE(panel(), nullptr);
    // Taken just before the last kill, so that the difference is the reward alone.
    const int gained = stats()->getGainGold();
    kill(Zombie_Type_Duck);
    step(1.0f / 60.0f);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(stats()->getGainGold(), gained + 50);
    // The last balance handed to the battle's display already includes the reward.
    EXPECT_EQ(battle->shownCoins.back(), coins());
    EXPECT_NE(battle->getChildByTag(MissionLayer::kCompleteMaskTag), nullptr);
    EXPECT_NE(battle->getChildByTag(MissionLayer::kCompleteBannerTag), nullptr);
    EXPECT_TRUE(button->isVisible());  // fourteen missions left
    // The coin comes later than the mask and the banner, which are up at once.
    step(1.2f);
    EXPECT_NE(battle->getChildByTag(MissionLayer::kCompleteCoinTag), nullptr);
    // After 5.2 s in all, the parts of the animation have removed themselves.
    step(4.0f);
    for (int tag : {MissionLayer::kCompleteMaskTag, MissionLayer::kCompleteBannerTag,
                    MissionLayer::kCompleteCoinTag, MissionLayer::kCompleteDigitsTag})
        EXPECT_EQ(battle->getChildByTag(tag), nullptr) << tag;
    // The next press takes up the second ring.
    ASSERT_NE(MissionLayer::startChallengeMission(battle), nullptr);
    EXPECT_EQ(storage()->getCurMissionTemplate().ring, 2);
}

TEST_F(MissionLayerTest, TheLastMissionDoneHidesTheButton) {
    // The getter hands out a const map; the cast lets the test mark missions as done instead of
    // playing fourteen of them.
    auto& chain = const_cast<DailyMissionMap&>(storage()->getMissionManager()->getDailyMissions());
    // Indexes 0 to 13 are rings 1 to 14, which leaves ring 15.
    for (int i = 0; i < 14; ++i) chain[3][static_cast<size_t>(i)].isDone = true;
    storage()->setCurSceneId(3);
    MissionLayer::startChallengeMission(battle);
    EXPECT_EQ(storage()->getCurMissionTemplate().ring, 15);
    // All three kills fall into one step, so both targets are met at once.
    kill(Zombie_Type_Duck);
    kill(Zombie_Type_Duck);
    kill(Zombie_Type_Child);
    step(1.0f / 60.0f);
    EXPECT_EQ(panel(), nullptr);
    // With no mission left the button stays hidden, unlike after the earlier ones.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(storage()->isSenceHasMisssion());
    EXPECT_EQ(MissionLayer::startChallengeMission(battle), nullptr);
}

}  // namespace
