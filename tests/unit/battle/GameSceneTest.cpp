// The battle layer on the packaged resources: building, firing and paying, the weapon and
// multiplier choice, notices, the offline reward and bad input.
#include "BattleWorld.h"

#include "app/SceneFlow.h"
#include "battle/BattleRules.h"
#include "battle/Bullet.h"
#include "battle/LowBalanceCountDown.h"
#include "battle/OfflineRewardPanel.h"
#include "battle/PlayerLevel.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "guide/GameFreshManGuideManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "progress/GameDataCollectMangager.h"

namespace battle_test {
namespace {

// Plays whole battles: a test enters a scene with a level and a balance, taps the field or a named
// button, lets time run and compares coins, experience and the battle's child nodes. Coins,
// experience and crystals are kept in storage() and the multiplier in the global CurrentMani, so
// what a test needs there is set before enter(). The tables in GameConfigLoad are shared as well,
// and a test that changes one puts it back.
const engine::Vec2 kField(512, 450);  // a point on the battlefield, away from the head-up display

// A player who has bought every multiplier of the unlock track, so that the level alone decides.
class GameSceneTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        if (!IsSkipped()) storage()->setGlobalCurPlayerSceneUnlockWeaponMani(1000);
    }
};

TEST_F(GameSceneTest, StartsWithTheHighestWeaponAndMultiplierTheLevelAllows) {
    // Level 8 allows weapon costs 1 to 5 and multipliers 1 to 10; scene 1 offers 1, 2, 5, 10, 20 ...
    GameScene* battle = enter(1, 8);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->currentWeaponCost(), 5);
    EXPECT_EQ(CurrentMani, 10u);
    for (const char* name : {"battle.weapon.plus", "battle.weapon.minus", "battle.mani", "battle.settings"})
        EXPECT_NE(findNamed(scene_.get(), name), nullptr) << name;
    ASSERT_NE(battle->getPlayerLevel(), nullptr);
    EXPECT_EQ(battle->getPlayerLevel()->getLevelText(), "LV.8");
}

TEST_F(GameSceneTest, ShotPaysCostTimesMultiplierAndRefusesWhatTheBalanceDoesNotCover) {
    GameScene* battle = enter(1, 8, 60);
    ASSERT_NE(battle, nullptr);
    // Cost 5 x multiplier 10 = 50: the balance falls from 60 to 10, and the same 50 goes to the
    // experience and to the spent coins.
    tap(kField);
    EXPECT_EQ(coins(), 10u);
    EXPECT_EQ(storage()->getGloabalCurPlayerExp(), 50u);
    EXPECT_EQ(battle->getSpentCoins(), 50u);
    // A shot may put more than one bullet in the air, so the number is noted and compared after
    // the refused tap.
    const std::size_t flying = battle->getBullets().size();
    EXPECT_GE(flying, 1u);

    // The 10 coins left do not cover 50: no payment, no experience and no new bullet, only the
    // notice.
    tap(kField);
    EXPECT_EQ(coins(), 10u);
    EXPECT_EQ(storage()->getGloabalCurPlayerExp(), 50u);
    EXPECT_EQ(battle->getBullets().size(), flying);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNotice2), nullptr);
}

TEST_F(GameSceneTest, FiftyCoinsPayTwoShotsOfCostTwentyAndTheThirdIsRefused) {
    // Added before enter(), so that the battle starts with a weapon of cost 20 in the table; the
    // last line takes the row out again.
    GameConfigLoad::getInstance()->WeaponBulletVec.push_back({20, 2, 1, 0.0f, 1.0f});
    GameScene* battle = enter(1, 1, 50);
    ASSERT_NE(battle, nullptr);
    battle->setWeapon(20);
    battle->setMani(1);
    // 50 - 20 - 20 = 10, which does not cover a third shot.
    tap(kField);
    tap(kField);
    EXPECT_EQ(coins(), 10u);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagNotice2), nullptr);
    tap(kField);
    EXPECT_EQ(coins(), 10u);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNotice2), nullptr);
    EXPECT_EQ(battle->getSpentCoins(), 40u);
    GameConfigLoad::getInstance()->WeaponBulletVec.pop_back();
}

TEST_F(GameSceneTest, RefusedShotsAreNoShotsInTheStatistics) {
    GameScene* battle = enter(1, 1, 4);  // one shot of 2 x 2
    ASSERT_NE(battle, nullptr);
    auto* stats = GameDataCollectMangager::getInstance();
    const int before = stats->getFireCount();
    const Weapon_Type plant = battle->getCurrentWeapon()->getPlantType();
    const int plantBefore = stats->getWeaponFireCount(plant);
    for (int i = 0; i < 12; ++i) tap(kField);
    EXPECT_EQ(coins(), 0u);
    EXPECT_EQ(stats->getFireCount(), before + 1);
    EXPECT_EQ(stats->getWeaponFireCount(plant), plantBefore + 1);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNotice2), nullptr);
}

TEST_F(GameSceneTest, NoCoinsNoticeCoversAGuideBoxBeingRead) {
    GameScene* battle = enter(1, 1, 0);
    ASSERT_NE(battle, nullptr);
    GameFreshManGuideManager* guide = GameFreshManGuideManager::getInstance();
    ASSERT_TRUE(guide->playFreshManGuide(FreshManGuideStep_LuckyWheel, battle, battle));
    battle->popNotice(GameScene::kNoticeNotEnoughCoins);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagNotice2), nullptr);
    guide->guideFinished();
    battle->popNotice(GameScene::kNoticeNotEnoughCoins);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNotice2), nullptr);
}

TEST_F(GameSceneTest, TheCaptureButtonFollowsItsSwitchAndSavesThePicture) {
    bool offered = false;
    int captured = 0;
    const std::string picture = engine::FileUtils::getInstance()->getWritablePath() + "capture-test.png";
    BattleHooks::setScreenCapture({[&] { return offered; }, [&] { return picture; }, [&] { ++captured; }});
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    engine::Node* button = battle->getChildByTag(GameScene::kTagCaptureButton);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(battle->getChildByTag(GameScene::kTagGuideFinger), nullptr);
    EXPECT_FALSE(battle->getChildByTag(GameScene::kTagGuideFinger)->isVisible());
    frame();
    EXPECT_FALSE(button->isVisible());
    offered = true;
    frame();
    EXPECT_TRUE(button->isVisible());
    ASSERT_TRUE(tapButton("battle.capture"));
    EXPECT_EQ(captured, 1);
    EXPECT_TRUE(std::filesystem::exists(picture));
    offered = false;
    frame();
    EXPECT_FALSE(button->isVisible());
    BattleHooks::setScreenCapture({});
}

TEST_F(GameSceneTest, WeaponAndMultiplierButtonsWrapAround) {
    GameScene* battle = enter(1, 8);  // weapons 1, 2, 3, 5; multipliers 1, 2, 5, 10
    ASSERT_NE(battle, nullptr);
    // Cost 5 is the last choice, so plus goes round to 1 and minus from there back to 5; the
    // multiplier goes from 10 to 1 in the same way.
    ASSERT_TRUE(tapButton("battle.weapon.plus"));
    EXPECT_EQ(battle->currentWeaponCost(), 1);
    ASSERT_TRUE(tapButton("battle.weapon.minus"));
    EXPECT_EQ(battle->currentWeaponCost(), 5);
    ASSERT_TRUE(tapButton("battle.mani"));
    EXPECT_EQ(CurrentMani, 1u);
    // A tap on a button never fires.
    EXPECT_EQ(battle->getSpentCoins(), 0u);
    EXPECT_TRUE(battle->getBullets().empty());
}

TEST_F(GameSceneTest, WhileTheSunflowerRunsTheChoiceStaysAndTheNoticeSaysWhy) {
    GameScene* battle = enter(1, 8);
    ASSERT_NE(battle, nullptr);
    battle->setSunflowerRunning(true);
    ASSERT_TRUE(tapButton("battle.weapon.plus"));
    EXPECT_EQ(battle->currentWeaponCost(), 5);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNoticeSunflower), nullptr);
    // The first notice has to be gone, or the check after the multiplier tap could find the old
    // one.
    seconds(2.0f);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagNoticeSunflower), nullptr);
    ASSERT_TRUE(tapButton("battle.mani"));
    EXPECT_EQ(CurrentMani, 10u);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNoticeSunflower), nullptr);
}

TEST_F(GameSceneTest, WhileTheSunflowerRunsTheCardButtonSaysWhyBesideItForTwoSeconds) {
    GameScene* battle = enter(1, 8);
    ASSERT_NE(battle, nullptr);
    battle->setSunflowerRunning(true);
    battle->clickSpecialSkill();
    engine::Node* notice = battle->getChildByTag(GameScene::kTagNoticeSunflower);
    ASSERT_NE(notice, nullptr);
    const engine::Node* button = battle->getChildByTag(GameScene::kTagSpecialSkill);
    ASSERT_NE(button, nullptr);
    EXPECT_LT(notice->getBoundingBox().getMaxX(), button->getBoundingBox().getMinX() + 1.0f);
    seconds(2.1f);  // a one-second notice has closed by now
    EXPECT_NE(battle->getChildByTag(GameScene::kTagNoticeSunflower), nullptr);
    seconds(1.4f);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagNoticeSunflower), nullptr);
}

TEST_F(GameSceneTest, OfflineRewardByTheLengthOfTheAbsence) {
    struct Case {
        long long seconds;
        unsigned coins;
    };
    for (const Case& c : {Case{5 * 3600, 1200}, Case{14400, 1200}, Case{14399, 1195}, Case{600, 50},
                          Case{59, 0}, Case{30, 0}, Case{0, 0}, Case{-100, 0}})
        EXPECT_EQ(BattleRules::offlineRewardFor(c.seconds), c.coins) << c.seconds;
}

TEST_F(GameSceneTest, TenMinutesAwayPayFiftyCoinsOnceThroughThePanel) {
    storage()->setOfflineTime(1000);
    storage()->setLoginTime(1600);
    GameScene* battle = enter(1, 8, 100);
    ASSERT_NE(battle, nullptr);
    seconds(2.5f);
    ASSERT_NE(battle->getChildByTag(OfflineRewardPanel::kTag), nullptr);
    const std::vector<std::string> texts =
        dynamic_cast<OfflineRewardPanel*>(battle->getChildByTag(OfflineRewardPanel::kTag))->inspectTexts();
    EXPECT_EQ(texts.back(), GameStringManager::getInstance()->getStringByID(91));
    ASSERT_TRUE(tapButton("battle.offline.collect"));
    EXPECT_EQ(coins(), 100u) << "the reward arrives as a coin drop";
    seconds(1.0f);
    EXPECT_EQ(battle->getChildByTag(OfflineRewardPanel::kTag), nullptr);
    seconds(3.0f);
    EXPECT_EQ(coins(), 150u);
    EXPECT_EQ(battle->getWonCoins(), 50u);
    battle->putOutOfflineReward();  // the same absence again: paid already
    seconds(2.5f);
    EXPECT_EQ(battle->getChildByTag(OfflineRewardPanel::kTag), nullptr);
    EXPECT_EQ(coins(), 150u);
}

TEST_F(GameSceneTest, TheLowBalanceCountDownShowsEveryDigitOfTheSecondsLeft) {
    GameSettingInfo::getInstance().setInt(GameSetting::CountDownSeconds, 10);
    GameScene* battle = enter(1, 8, 1);
    ASSERT_NE(battle, nullptr);
    frame();
    ASSERT_TRUE(battle->isCountDownRunning());
    using Frames = std::vector<std::string>;
    EXPECT_EQ(battle->getCountDown()->getDigitFrames(), (Frames{"BigNum_1.png", "BigNum_0.png"}));
    seconds(1.5f);
    EXPECT_EQ(battle->getCountDown()->getDigitFrames(), Frames{"BigNum_9.png"});
    seconds(9.0f);
    EXPECT_EQ(coins(), 2u) << "the gift of the cheapest weapon, cost 1, is paid at the end";
}

TEST_F(GameSceneTest, LevelUpResetsExperienceAndPaysTheLeftLevelsRewardOnce) {
    // Level 1: threshold 110, reward 50 coins and 1 crystal; weapon cost 2 and multiplier 2.
    storage()->setGlobalCurPlayerExp(108);
    // Noted rather than assumed, because this test does not set the crystals itself.
    const unsigned crystals = storage()->getGlobalCurPlayerCrystals();
    GameScene* battle = enter(1, 1, 1000);
    ASSERT_NE(battle, nullptr);
    // The shot costs 2 x 2 = 4, and 108 + 4 = 112 passes the threshold of 110. The 2 points above
    // it are dropped, the experience restarts at 0. The balance is 1000 - 4 = 996 until the reward
    // arrives.
    tap(kField);
    EXPECT_EQ(storage()->getGlobalCurPlayerLevel(), 2u);
    EXPECT_EQ(storage()->getGloabalCurPlayerExp(), 0u);
    EXPECT_EQ(coins(), 996u);
    EXPECT_TRUE(battle->isLevelUpRunning());
    tap(kField);  // no shot while the animation runs
    EXPECT_EQ(coins(), 996u);
    // By the end of the animation the reward is in: 996 + 50 = 1046. The second wait below shows
    // that it is not paid twice.
    seconds(3.0f);
    EXPECT_FALSE(battle->isLevelUpRunning());
    EXPECT_EQ(coins(), 1046u);
    EXPECT_EQ(storage()->getGlobalCurPlayerCrystals(), crystals + 1);
    seconds(3.0f);
    EXPECT_EQ(coins(), 1046u);
    EXPECT_EQ(battle->getPlayerLevel()->getLevelText(), "LV.2");
}

TEST_F(GameSceneTest, BulletsShowFromTheirFirstFrameOverThePlant) {
    GameScene* battle = enter(1, 8, 100000);  // the carrot's three bullets
    ASSERT_NE(battle, nullptr);
    tap(kField);
    ASSERT_GE(battle->getBullets().size(), 3u);
    frame();
    for (const engine::RefPtr<Bullet>& bullet : battle->getBullets()) {
        EXPECT_TRUE(bullet->getBulletShow());
        EXPECT_TRUE(bullet->getSpriteBullet()->isVisible());
    }
}

TEST_F(GameSceneTest, ABulletThatReachesAZombieBurstsAndSlowsIt) {
    GameScene* battle = enter(1, 8, 100000);
    ASSERT_NE(battle, nullptr);
    // The reference keeps the zombie valid for the loop below even if the hit takes it out of the
    // battle.
    engine::RefPtr<Zombie> zombie(battle->addZombieAt(2, engine::Vec2(512, 400), 0));
    ASSERT_TRUE(zombie);
    seconds(1.5f);  // risen
    ASSERT_EQ(battle->getZombies().size(), 1u);
    // Read right before the tap, because the zombie is on the move.
    const engine::Rect box = zombie->getZombieBoundingBox();
    tap(engine::Vec2(box.getMidX(), box.getMidY()));
    bool burst = false;
    // The bullet gets up to 60 frames to arrive. A hit may catch the zombie instead of slowing it,
    // so either one ends the wait.
    for (int i = 0; i < 60 && !burst; ++i) {
        frame();
        burst = zombie->isSlowed() || zombie->getCaught();
    }
    EXPECT_TRUE(burst);
}

TEST_F(GameSceneTest, BadInputKeepsTheBattlePlayable) {
    // A scene without a birth-table row: no zombie is born, shots still work.
    GameScene* battle = enter(99, 8, 100);
    ASSERT_NE(battle, nullptr);
    // Time enough for births, if the scene had any.
    seconds(5.0f);
    EXPECT_TRUE(battle->getZombies().empty());
    tap(kField);
    EXPECT_EQ(coins(), 100u - 5u);  // scene 99 offers no multiplier: shots use 1
    // A balance of 0: nothing is paid, the notice says why.
    storage()->setGlobalCurPlayerCoins(0);
    tap(kField);
    EXPECT_EQ(coins(), 0u);
    // Still the 5 of the first shot: the refused one adds nothing.
    EXPECT_EQ(battle->getSpentCoins(), 5u);
    // A zombie type outside 1 to 29 is not born.
    EXPECT_EQ(battle->addZombieAt(31, engine::Vec2(500, 400), 0), nullptr);
}

TEST_F(GameSceneTest, WithoutAnyWeaponForTheLevelTouchesNeitherAimNorPay) {
    // The table is empty only while the battle is built. It is filled again before the first
    // ASSERT, which could otherwise end the test and leave the next ones without weapons.
    auto weapons = GameConfigLoad::getInstance()->WeaponBulletVec;
    GameConfigLoad::getInstance()->WeaponBulletVec.clear();
    GameScene* battle = enter(1, 8, 100);
    GameConfigLoad::getInstance()->WeaponBulletVec = weapons;
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getCurrentWeapon(), nullptr);
    tap(kField);
    // The button is there even without a weapon, so its handler has to cope with a null current
    // weapon.
    ASSERT_TRUE(tapButton("battle.weapon.plus"));
    EXPECT_EQ(coins(), 100u);
}

TEST_F(GameSceneTest, LiftingTheFingerOnTheSettingsButtonFiresNothing) {
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(tapButton("battle.settings"));
    EXPECT_EQ(coins(), 1000u);
    EXPECT_TRUE(battle->getBullets().empty());
}

TEST_F(GameSceneTest, SecondBackKeyWhileTheExitBoxIsUpDoesNothing) {
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    battle->keyBackClicked();
    seconds(0.5f);
    ASSERT_NE(battle->getChildByTag(GameScene::kTagExitBox), nullptr);
    battle->keyBackClicked();
    int boxes = 0;
    for (engine::Node* child : battle->getChildren()) boxes += child->getTag() == GameScene::kTagExitBox;
    EXPECT_EQ(boxes, 1);
    ASSERT_TRUE(tapButton("box.cancel"));
    seconds(0.5f);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagExitBox), nullptr);
    EXPECT_FALSE(SceneFlow::get().backKeyBusy);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Not a check of pixels: the picture of a crowded battle for a person to look at
// (build/<preset>/screenshots/battle-crowded.png).
TEST_F(GameSceneTest, CrowdedBattleScreenshot) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    // 7 and 20 share no factor, so the 14 types all differ and stay within 1 to 20: i = 3 gives 1
    // + 21 % 20 = 2. The zombies stand 60 points apart at five heights from 150 to 470.
    for (int i = 0; i < 14; ++i)
        battle->addZombieAt(1 + (i * 7) % 20, engine::Vec2(80.0f + 60.0f * i, 150.0f + (i % 5) * 80.0f),
                            i % 2);
    seconds(2.0f);
    // Shots 0.1 s apart, so that the picture has bullets at different stages of flight.
    for (int i = 0; i < 6; ++i) {
        tap(engine::Vec2(200.0f + 120.0f * i, 500.0f));
        seconds(0.1f);
    }
    screenshot("battle-crowded.png");
    EXPECT_FALSE(battle->getZombies().empty());
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(GameSceneTest, OkOnTheExitBoxLeavesForTheSceneSelection) {
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    SceneFlow::get().backToSceneSelect = false;
    battle->keyBackClicked();
    seconds(0.5f);
    ASSERT_TRUE(tapButton("box.ok"));
    EXPECT_TRUE(SceneFlow::get().backToSceneSelect);
    EXPECT_FALSE(SceneFlow::get().backKeyBusy);
    tap(kField);  // leaving: no more shots
    EXPECT_EQ(coins(), 1000u);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Pictures for a person to look at (build/<preset>/screenshots): a catch with its coins in flight,
// and the level-up banner with its rewards.
TEST_F(GameSceneTest, CatchAndLevelUpScreenshots) {
    GameScene* battle = enter(1, 8, 5000);
    ASSERT_NE(battle, nullptr);
    engine::RefPtr<Zombie> zombie(battle->addZombieAt(9, engine::Vec2(600, 380), 0));
    ASSERT_TRUE(zombie);
    seconds(1.5f);
    // Called directly, so that the catch does not depend on a bullet's strength draw.
    zombie->showCaught(Weapon_Type_Carrot, 1.0f, 1);
    seconds(0.6f);
    screenshot("battle-catch.png");
    seconds(3.0f);
    EXPECT_GT(battle->getWonCoins(), 0u);

    // One point short of level 8's threshold, so the next paid shot raises the level whatever the
    // table holds.
    storage()->setGlobalCurPlayerExp(static_cast<unsigned>(PlayerLevel::getUpdateExp(8)) - 1);
    tap(kField);
    seconds(0.5f);
    screenshot("battle-level-up.png");
    seconds(2.0f);
    EXPECT_EQ(storage()->getGlobalCurPlayerLevel(), 9u);
}

}  // namespace
}  // namespace battle_test
