// The zombie side of the battle on the packaged resources: a catch with its coin flight, the
// challenge mission panel and its completion, the statistics window. Each case also writes a
// screenshot to <build>/screenshots for review.
#include "BattleWorld.h"

#include "battle/DailyMissionLayer.h"
#include "battle/DailyMissionTableData.h"
#include "battle/GameDataCollectLayer.h"
#include "battle/MissionLayer.h"
#include "zombie/GameCoins.h"

namespace battle_test {
namespace {

class ZombieRewardShotsTest : public BattleWorld {
protected:
    // Creates a single zombie and lets 1.3 s of battle pass so that it has risen before a case
    // catches it. The battle runs on meanwhile, so zombies made earlier keep moving during each
    // further call. The group number is 9000 plus the type, which means two zombies of one type
    // would share it.
    engine::RefPtr<Zombie> risen(GameScene* battle, Zombie_Type type, engine::Vec2 at, Zombie_Dir_Type dir) {
        engine::RefPtr<Zombie> zombie(
            Zombie::createGroupZombie(type, battle, at, Zombie_Group_Single, 9000 + type, dir, 0, 0));
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void.
        EXPECT_TRUE(zombie);
        seconds(1.3f);
        return zombie;
    }
};

TEST_F(ZombieRewardShotsTest, ACatchFliesItsCoinsIntoTheWallet) {
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    auto zombie = risen(battle, Zombie_Type_BigGuy, engine::Vec2(560, 330), Zombie_Dir_Left);
    risen(battle, Zombie_Type_Aunt, engine::Vec2(300, 420), Zombie_Dir_Right);
    ASSERT_STREQ(zombie->getStateName(), "walking");
    // Read before the catch, so that the difference at the end is the payout alone.
    const unsigned before = coins();
    zombie->showCaught(Weapon_Type_Pea, 1.0f, 1);
    const unsigned payout = static_cast<unsigned>(zombie->getPayout());
    // With a payout of zero the wallet check at the end would hold even if no coin ever arrived.
    EXPECT_GT(payout, 0u);
    seconds(0.6f);
    screenshot("zombie-catch.png");
    seconds(1.4f);
    screenshot("zombie-coin-flight.png");
    seconds(2.0f);
    // By now 4.0 s have passed since the catch (0.6 + 1.4 + 2.0), time for the flight to end and
    // the coins to be booked.
    EXPECT_EQ(coins(), before + payout);
}

TEST_F(ZombieRewardShotsTest, TheSunflowerDoublesTheWeaponAndTheAppleExplodes) {
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    auto flower = risen(battle, Zombie_Type_SunFlower, engine::Vec2(640, 360), Zombie_Dir_Left);
    flower->showCaught(Weapon_Type_Pea, 1.0f, 1);
    // The sunflower's run starts with the catch itself, while the doubling is checked only 5 s
    // later, after the suns.
    EXPECT_TRUE(battle->isSunflowerRunning());
    seconds(2.5f);
    screenshot("sunflower-suns.png");
    seconds(2.5f);
    EXPECT_EQ(battle->getDoubleGoldFlag(), CrySpellOn);
    screenshot("sunflower-double.png");
    // Brings the time since the catch to 21 s, by which both the doubling and the run have ended.
    seconds(16.0f);
    EXPECT_EQ(battle->getDoubleGoldFlag(), CrySpellOff);
    EXPECT_FALSE(battle->isSunflowerRunning());

    auto apple = risen(battle, Zombie_Type_Apple, engine::Vec2(500, 330), Zombie_Dir_Left);
    // Placed 40 to the right of the apple's starting point on the same height, to be within the
    // blast. It is never shot itself, so its caught state can come only from the explosion.
    auto neighbour = risen(battle, Zombie_Type_Child, engine::Vec2(540, 330), Zombie_Dir_Left);
    apple->showCaught(Weapon_Type_Pea, 1.0f, 1);
    seconds(1.2f);
    EXPECT_TRUE(neighbour->getCaught());
    screenshot("apple-blast.png");
}

TEST_F(ZombieRewardShotsTest, TheMissionPanelCountsAndTheCompletionPays) {
    // The missions have to exist before the battle is entered, as the scene is asked for its
    // mission right afterwards.
    storage()->getNewDailyMission();
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(storage()->isSenceHasMisssion());
    ASSERT_TRUE(tapButton("battle.mission"));
    auto* panel = dynamic_cast<MissionLayer*>(battle->getChildByTag(MissionLayer::kMissionLayerTag));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(battle->getChildByTag(GameScene::kTagChallengeMission)->isVisible());
    // A copy, so the target counts stay usable in the loops below while the mission is being
    // completed.
    const MissionTemplate mission = storage()->getCurMissionTemplate();
    ASSERT_GT(mission.targetCount[0], 0);
    // The type comes from the mission's first target, so this one catch must raise the first kill
    // counter to 1.
    risen(battle, static_cast<Zombie_Type>(mission.targetType[0]), engine::Vec2(600, 380), Zombie_Dir_Left)
        ->showCaught(Weapon_Type_Pea, 1.0f, 1);
    seconds(0.5f);
    EXPECT_EQ(storage()->getCurMissionState()->killCount[0], 1u);
    screenshot("mission-panel.png");

    // Reward and wallet are both read before the loops, because completing the mission pays out
    // and closes the panel.
    const unsigned reward = storage()->getCurMissionState()->reward;
    const unsigned before = coins();
    // Reports every target in full although one kill is already counted. With a first count of 3
    // that makes 4 reports, so the mission is sure to be complete.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < mission.targetCount[i]; ++k)
            storage()->updateMissionStatus(static_cast<Zombie_Type>(mission.targetType[i]));
    // A single frame is enough for the panel to be gone.
    seconds(1.0f / 60.0f);
    EXPECT_EQ(battle->getChildByTag(MissionLayer::kMissionLayerTag), nullptr);
    // At least, not exactly: coins from the catch half a second earlier may still be landing.
    EXPECT_GE(coins(), before + reward);
    seconds(2.0f);
    screenshot("mission-complete.png");
}

TEST_F(ZombieRewardShotsTest, TheStatisticsWindowShowsThisRun) {
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    tap(engine::Vec2(512, 450));
    GameDataCollectLayer* window = nullptr;
    // The window is searched for by its type; should several children match, the last one is kept.
    for (engine::Node* child : battle->getChildren())
        if (auto* found = dynamic_cast<GameDataCollectLayer*>(child)) window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());  // built hidden, its button too
    EXPECT_FALSE(findNamed(battle, "battle.stats")->getParent()->isVisible());
    window->showGameDataCollectLayer();
    // The expected number is taken from the statistics themselves, so the check holds whatever the
    // tap above fired.
    EXPECT_EQ(window->valueText(13), std::to_string(stats()->getFireCount()));
    screenshot("stats-window.png");
    ASSERT_TRUE(tapButton("stats.close"));
    // Closing hides the window and does not destroy it, so the pointer stays usable here.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ZombieRewardShotsTest, TheMissionListShowsEverySceneOpenMission) {
    storage()->getNewDailyMission();
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    storage()->getOneMission();
    // One kill of the first target, which the list must show as kills 1 in the first row.
    storage()->updateMissionStatus(
        static_cast<Zombie_Type>(storage()->getCurMissionTemplate().targetType[0]));
    // Built without being shown. Rows and callback are checked first, and the list joins the
    // battle only with playAppearAction below.
    DailyMissionLayer* list = DailyMissionLayer::create(WindowsA::ActType_Scaling, engine::Vec2());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRows().size(), GameConfigLoad::getInstance()->getSenceInfoVec().size());
    const auto& first = list->getRows()[0]->getValues();
    EXPECT_EQ(first.sceneId, 1);
    EXPECT_EQ(first.ring, 1);
    EXPECT_EQ(first.kills, 1u);
    int touched = 0;
    list->setRowCallback([&](int scene) { touched = scene; });
    // Calls the touch handler directly, with no table. Row index 2 stands for scene 3, just as row
    // 0 holds scene 1.
    list->touchWindowsVerticalTable(nullptr, list->getRows()[2]);
    EXPECT_EQ(touched, 3);
    ASSERT_TRUE(list->playAppearAction(WindowsA::ActType_Scaling, battle, 2200, engine::Vec2()));
    seconds(1.0f);
    screenshot("mission-list.png");
    ASSERT_TRUE(tapButton("window.close"));
    seconds(1.0f);
    // The close button can no longer be found, which shows that the window has left the scene and
    // is not merely hidden.
    EXPECT_EQ(findNamed(battle, "window.close"), nullptr);
}

}  // namespace
}  // namespace battle_test
