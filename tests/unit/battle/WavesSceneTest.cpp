// The waves in a real battle on the packaged resources: the queue banner standing the battle still,
// the queue wave's zombies and the fleeing ones, the boss warning, a formation, and the removal of
// zombies at the screen's edges. Also the pictures of these moments for a person to look at
// (build/<preset>/screenshots/waves-*.png).
#include "BattleWorld.h"

#include "battle/BattleSpawner.h"
#include "battle/WaveAnnouncer.h"

namespace battle_test {
namespace {

// Adds nothing to BattleWorld; the empty subclass gives these cases their own suite name in the
// test report.
class WavesSceneTest : public BattleWorld {};

TEST_F(WavesSceneTest, TheBannerStandsTheBattleStillAndTheWaveMarchesInWhileTheOthersFlee) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getWaves(), nullptr);
    battle->getWaves()->setFirstQueueForced(false);
    const float period =
        static_cast<float>(GameSettingInfo::getInstance().getInt(GameSetting::QueueWavePeriod));
    engine::RefPtr<Zombie> walker(battle->addZombieAt(2, engine::Vec2(500, 300), 0));
    seconds(1.5f);
    storage()->getPlayerData().specialWaveTimer = period - 0.6f;
    seconds(0.2f);
    EXPECT_TRUE(battle->isPausedForWindow()) << "the battle stands still under the banner";
    ASSERT_NE(battle->getChildByTag(WaveAnnouncer::kTagQueueBanner), nullptr);
    const float x = walker->getZombiePosition().x;
    seconds(0.8f);
    screenshot("waves-queue-banner.png");
    EXPECT_EQ(walker->getZombiePosition().x, x) << "nothing walks while the banner shows";
    EXPECT_FALSE(battle->getWaves()->isQueueMode());
    seconds(2.0f);
    EXPECT_EQ(battle->getChildByTag(WaveAnnouncer::kTagQueueBanner), nullptr);
    EXPECT_FALSE(battle->isPausedForWindow());
    EXPECT_TRUE(battle->getWaves()->isQueueMode());
    EXPECT_TRUE(walker->getEscape()) << "the zombies on the field flee from the wave";
    seconds(5.0f);
    int queued = 0;
    for (const auto& zombie : battle->getZombies()) queued += zombie->getGroupType() == Zombie_Group_Queue;
    EXPECT_GT(queued, 0);
    screenshot("waves-queue-marching.png");
}

TEST_F(WavesSceneTest, BossWarningSetsTheBossStateAndAFormationComesAsOneGroup) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    battle->PlayBossComingEffect(21);
    EXPECT_TRUE(battle->isBossState());
    seconds(0.4f);
    ASSERT_NE(battle->getChildByTag(WaveAnnouncer::kTagBossWarning), nullptr);
    screenshot("waves-boss-warning.png");
    seconds(3.0f);
    EXPECT_EQ(battle->getChildByTag(WaveAnnouncer::kTagBossWarning), nullptr) << "the board cleans up";

    // A row with boss flag 1 (or none) warns of nothing.
    battle->setBossState(false);
    battle->PlayBossComingEffect(2);
    EXPECT_FALSE(battle->isBossState());

    battle->getSpawner().warnFormation(18);
    battle->getSpawner().spawnFormation(4);
    seconds(1.5f);  // risen
    int members = 0, group = -1;
    for (const auto& zombie : battle->getZombies()) {
        if (zombie->getGroupType() != Zombie_Group_Bird4) continue;
        if (group < 0) group = zombie->getGroupNum();
        EXPECT_EQ(zombie->getGroupNum(), group) << "one group number for leader and escorts";
        ++members;
    }
    EXPECT_EQ(members, 5);
    seconds(0.5f);
    screenshot("waves-formation.png");
}

// Both zombies start at the same x, beyond the left edge, so the heading alone decides which one
// is removed.
TEST_F(WavesSceneTest, AZombieWalkingLeftPastItsWidthGoesAndOneWalkingRightThereStays) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    engine::RefPtr<Zombie> left(battle->addZombieAt(2, engine::Vec2(-200, 300), Zombie_Dir_Left));
    engine::RefPtr<Zombie> right(battle->addZombieAt(2, engine::Vec2(-200, 420), Zombie_Dir_Right));
    seconds(1.5f);  // risen
    // The RefPtr holds its own reference, so the state can still be read after the battle has let
    // the zombie go.
    EXPECT_EQ(left->getState(), Zombie::State::Removed);
    EXPECT_NE(right->getState(), Zombie::State::Removed);
}

TEST_F(WavesSceneTest, OnlyTheFirstWaveAfterInstallationIsForcedAndTheInstallationRemembersIt) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->getWaves()->isFirstQueueForced()) << "a new player's first wave";
    const float period =
        static_cast<float>(GameSettingInfo::getInstance().getInt(GameSetting::QueueWavePeriod));
    storage()->getPlayerData().specialWaveTimer = period - 0.1f;
    seconds(0.2f);
    ASSERT_TRUE(battle->getWaves()->isQueueMode());
    EXPECT_EQ(battle->getWaves()->getCurrentQueueId(), battle->getWaves()->getSceneQueues().front());
    EXPECT_FALSE(battle->isPausedForWindow()) << "the forced first wave comes without its banner";
    EXPECT_TRUE(InstallationFlags::firstQueueWaveDone());
    leave();
    battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->getWaves()->isFirstQueueForced()) << "the next battle's waves are drawn at random";
}

TEST_F(WavesSceneTest, TheWalkableAreaTurnsAQueueZombieBackAndAnOrdinaryOneDown) {
    // Rows of the walkable-area picture with black ground ahead: the mound in front of the plant
    // at y 115 reaches from x 378 to 645.
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    const float fieldScale = FitScene::instance()->getFieldScale();
    engine::RefPtr<Zombie> queued(
        Zombie::createGroupZombie(Zombie_Type_Normal, battle, engine::Vec2(760, 115), Zombie_Group_Queue, 99,
                                  Zombie_Dir_Left, 0, 0, 1.0f, 1.0f, 1.6f / fieldScale, 0, 1));
    engine::RefPtr<Zombie> single(battle->addZombieAt(2, engine::Vec2(760, 118), Zombie_Dir_Left));
    ASSERT_TRUE(queued && single);
    seconds(4.0f);
    EXPECT_EQ(queued->getZombieDir(), Zombie_Dir_Right) << "the queue zombie walks back along its line";
    EXPECT_GT(queued->getZombiePosition().x, 645.0f) << "it never entered the black ground";
    EXPECT_EQ(single->getZombieDir(), Zombie_Dir_Down);

    struct Case {
        Zombie_Dir_Type dir;
        bool left, right;
        Zombie_Dir_Type turned;
    } cases[] = {
        {Zombie_Dir_Left, true, false, Zombie_Dir_Right},
        {Zombie_Dir_Left, false, true, Zombie_Dir_Left},  // black behind it: walks on
        {Zombie_Dir_LeftUp, true, false, Zombie_Dir_RightUp},
        {Zombie_Dir_LeftDown, true, true, Zombie_Dir_RightDown},
        {Zombie_Dir_Right, false, true, Zombie_Dir_Left},
        {Zombie_Dir_RightUp, false, true, Zombie_Dir_LeftUp},
        {Zombie_Dir_RightDown, true, false, Zombie_Dir_RightDown},
        {Zombie_Dir_Up, true, false, Zombie_Dir_Right},
        {Zombie_Dir_Down, false, true, Zombie_Dir_Left},
        {Zombie_Dir_Down, true, true, Zombie_Dir_Down},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleSpawner::queueTurn(c.dir, c.left, c.right), c.turned)
            << "heading " << c.dir << ", black left " << c.left << ", right " << c.right;
}

}  // namespace
}  // namespace battle_test
