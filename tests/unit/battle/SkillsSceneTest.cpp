// The four normal skills in a real battle: auto shoot firing at the plant's interval and paying for
// each shot, lock target holding fire without a target, lock screen standing the field and the
// wave clocks still and taking its frost away at its end, and a stored cool-down resumed.
#include "BattleWorld.h"
#include "ZombiesConfig.h"

#include "battle/CrystalSpell.h"
#include "battle/SkillButton.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "data/GameStringManager.h"
#include "engine/armature/Armature.h"
#include "guide/GameFreshManGuideStep.h"
#include "progress/PlayerDataFile.h"
#include "ui/TransparentMsgBox.h"

#include <cmath>

namespace battle_test {
namespace {

// Starts the normal skills through their buttons in a real battle and follows the spell flags, the
// button phases and the coins spent. A skill goes from ready to running to cooling down, and the
// seconds left are kept in storage() under the skill's number, from where the next battle takes
// them up. Durations and intervals are asked from CrystalSpell, so the waits follow the settings.
class SkillsSceneTest : public BattleWorld {};

// Zombies on the battle node, the rising ones too.
int zombieNodes(GameScene* battle) {
    int count = 0;
    for (engine::Node* child : battle->getChildren()) count += dynamic_cast<Zombie*>(child) != nullptr;
    return count;
}

TEST_F(SkillsSceneTest, AutoShootFiresAtThePlantsIntervalAndPaysEveryShot) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    const float interval = CrystalSpell::shotIntervalOf(battle);
    ASSERT_GT(interval, 0.2f);
    // The price of one shot; the coins spent have to be a multiple of it.
    const unsigned price = battle->getCurrentWeapon()->getCost() * CurrentMani;
    const unsigned before = coins();
    const unsigned long long spentBefore = battle->getSpentCoins();
    ASSERT_TRUE(tapButton("battle.skill.2"));
    EXPECT_EQ(battle->getAutoShootSpellFlag(), CrySpellOn);
    seconds(3.0f);
    const unsigned long long spent = battle->getSpentCoins() - spentBefore;
    const unsigned long long shots = spent / price;
    EXPECT_EQ(spent % price, 0u) << "every shot paid in full";
    // One shot each time the clock passes the interval, measured in whole frames.
    const double expected = 3.0 / (std::ceil(interval * 60.0 + 0.001) / 60.0);
    EXPECT_NEAR(static_cast<double>(shots), expected, 1.5);
    // An upper bound only: catches may raise the balance meanwhile, but by no more than the coins
    // counted as won.
    EXPECT_LE(coins(), before - spent + battle->getWonCoins());
}

TEST_F(SkillsSceneTest, LockTargetWithoutATargetHoldsFireAndAutoShootBesideItFires) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    const unsigned long long start = battle->getSpentCoins();
    ASSERT_TRUE(tapButton("battle.skill.1"));
    EXPECT_EQ(battle->getLockSpellFlag(), CrySpellOn);
    seconds(2.0f);
    EXPECT_EQ(battle->getSpentCoins(), start) << "no target, no shot";
    // The lock is still running, so both skills are on at once.
    ASSERT_TRUE(tapButton("battle.skill.2"));
    seconds(2.0f);
    EXPECT_GT(battle->getSpentCoins(), start) << "auto shoot fires while the lock has no target";
    EXPECT_EQ(battle->getSkillButton(1)->getPhase(), SkillButton::Phase::Running);
    EXPECT_FALSE(battle->getSkillButton(1)->isButtonEnabled());
}

TEST_F(SkillsSceneTest, LockScreenFreezesTheFieldAndTheWaveClockAndItsFrostGoesAtTheEnd) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    engine::RefPtr<Zombie> walker(battle->addZombieAt(2, engine::Vec2(600, 300), 0));
    // It has to be walking before the lock, or standing still would prove nothing.
    seconds(1.5f);
    ASSERT_EQ(walker->getState(), Zombie::State::Walking);
    ASSERT_TRUE(tapButton("battle.skill.4"));
    frame();
    ASSERT_EQ(battle->getLockScreenSpellFlag(), CrySpellOn);
    // Position, clock and count are taken with the lock already on, as the values that must not
    // move.
    const float x = walker->getZombiePosition().x;
    const float clock = storage()->getPlayerData().specialWaveTimer;
    const int living = zombieNodes(battle);
    ASSERT_NE(walker->getArmature()->getChildByTag(CrystalSpell::kFrozenTag), nullptr);
    seconds(1.0f);
    screenshot("skills-lock-screen.png");
    const float duration = CrystalSpell::durationOf(battle, CrystalSpellType::LockScreen);
    // With the second before, this stops half a second short of the end, so the lock still holds.
    // The next second goes half a second past it.
    seconds(duration - 1.5f);
    EXPECT_EQ(walker->getZombiePosition().x, x) << "nothing moves under the lock";
    EXPECT_EQ(storage()->getPlayerData().specialWaveTimer, clock) << "the queue clock stands";
    // Zombies may leave the node meanwhile, but none may be added.
    EXPECT_LE(zombieNodes(battle), living) << "nobody is born under the lock";
    seconds(1.0f);
    EXPECT_EQ(battle->getLockScreenSpellFlag(), CrySpellOff);
    EXPECT_EQ(walker->getArmature()->getChildByTag(CrystalSpell::kFrozenTag), nullptr);
    seconds(0.5f);
    EXPECT_NE(walker->getZombiePosition().x, x) << "it walks again";
    EXPECT_EQ(battle->getSkillButton(4)->getPhase(), SkillButton::Phase::CoolingDown);
}

TEST_F(SkillsSceneTest, ACoolDownOf40SecondsLeftResumesInTheNextBattle) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(tapButton("battle.skill.2"));
    seconds(2.0f);
    const int stored = storage()->getSkillCDTimeArray()[2];
    // 2 s after the tap the entry is 2 below the full time; the tolerance covers the cut to whole
    // seconds.
    EXPECT_NEAR(stored, AutoShootCDTime - 2.0f, 1.0f) << "whole seconds left, kept every frame";
    leave();
    // Written after leave(), because a running battle updates this entry every frame and would
    // overwrite the 40.
    storage()->getSkillCDTimeArray()[2] = 40;
    battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    SkillButton* button = battle->getSkillButton(2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPhase(), SkillButton::Phase::CoolingDown);
    EXPECT_NEAR(button->getTimeUntilReady(), 40.0f, 0.1f);
    EXPECT_FALSE(button->isButtonEnabled());
    // Whether the tap finds the disabled button does not matter, only that it does not start the
    // spell.
    EXPECT_FALSE(tapButton("battle.skill.2") && battle->getAutoShootSpellFlag() == CrySpellOn);
    seconds(40.1f);
    EXPECT_EQ(button->getPhase(), SkillButton::Phase::Ready);
    EXPECT_TRUE(button->isButtonEnabled());
    EXPECT_EQ(storage()->getSkillCDTimeArray()[2], 0);
}

TEST_F(SkillsSceneTest, TheNoCoolDownRewardReadiesEverySkillAndSkipsCoolDownsForItsPeriod) {
    storage()->getSkillCDTimeArray()[4] = 60;  // the lock screen still cools down from a past battle
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->getSkillButton(4)->getPhase(), SkillButton::Phase::CoolingDown);
    seconds(1.0f);
    EXPECT_EQ(battle->getSkillButton(4)->getPhase(), SkillButton::Phase::CoolingDown) << "no reward yet";

    InstallationFlags::setNoCoolDownRewardWaiting(true);
    frame();
    EXPECT_FALSE(InstallationFlags::noCoolDownRewardWaiting()) << "taken once";
    const float period =
        static_cast<float>(GameSettingInfo::getInstance().getInt(GameSetting::NoCoolDownSeconds));
    ASSERT_GT(period, 5.0f);
    EXPECT_NEAR(storage()->getPlayerData().noCDTimeLeft, period, 0.05f);
    for (int type = 1; type <= 4; ++type) {
        EXPECT_EQ(battle->getSkillButton(type)->getPhase(), SkillButton::Phase::Ready) << type;
        EXPECT_TRUE(battle->getSkillButton(type)->isButtonEnabled()) << type;
    }
    EXPECT_EQ(storage()->getSkillCDTimeArray()[4], 0);

    // Within the period a spell that ends is ready again at once (the lock screen: it fires no
    // shot, so no level-up stands the battle still meanwhile).
    ASSERT_TRUE(tapButton("battle.skill.4"));
    const float duration = CrystalSpell::durationOf(battle, CrystalSpellType::LockScreen);
    ASSERT_LT(duration + 0.5f, period);
    seconds(duration + 0.2f);
    EXPECT_EQ(battle->getSkillButton(4)->getPhase(), SkillButton::Phase::Ready);
    EXPECT_EQ(storage()->getSkillCDTimeArray()[4], 0);
    // After it, the cool-downs are back.
    storage()->getPlayerData().noCDTimeLeft = 0.1f;
    seconds(0.2f);
    EXPECT_EQ(storage()->getPlayerData().noCDTimeLeft, 0.0f);
    ASSERT_TRUE(tapButton("battle.skill.4"));
    seconds(duration + 0.2f);
    EXPECT_EQ(battle->getSkillButton(4)->getPhase(), SkillButton::Phase::CoolingDown);
    EXPECT_NEAR(battle->getSkillButton(4)->getTimeUntilReady(), LockScreenCDTime, 0.5f);
}

// The text on the skills' first-use board, empty when none shows.
std::string skillGuideText(GameScene* battle) {
    auto* box = dynamic_cast<TransparentMsgBox*>(battle->getChildByTag(GameScene::kTagSkillGuide));
    if (box == nullptr) return {};
    std::string all;
    for (const std::string& text : box->inspectTexts()) all += text;
    return all;
}

TEST_F(SkillsSceneTest, EachSkillExplainsItselfOnItsFirstUseOnlyAlsoAfterARestart) {
    auto& steps = storage()->getPlayerData().freshManGuideTag;
    for (int step = FreshManGuideStep_FirstSkill; step <= FreshManGuideStep_LastSkill; ++step)
        steps[step] = 0;
    steps[FreshManGuideStep_FirstSkill + 2] = 1;  // fast shoot explained in an earlier run
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    const struct {
        const char* button;
        int stringId;  // 0: no text
        int step;
    } cases[] = {{"battle.skill.4", 103, FreshManGuideStep_FirstSkill + 3},
                 {"battle.skill.1", 100, FreshManGuideStep_FirstSkill},
                 {"battle.skill.3", 0, FreshManGuideStep_FirstSkill + 2},
                 {"battle.skill.2", 101, FreshManGuideStep_FirstSkill + 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tapButton(c.button)) << c.button;
        if (c.stringId != 0) {
            EXPECT_EQ(skillGuideText(battle), GameStringManager::getInstance()->getStringByID(c.stringId))
                << c.button;
        }
        EXPECT_EQ(steps[c.step], 1) << c.button;
        seconds(0.1f);
    }
    // The board leaves by itself, and a skill already explained shows nothing the next time.
    seconds(4.5f);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagSkillGuide), nullptr);
    battle->getSkillButton(4)->resetSkill();
    ASSERT_TRUE(tapButton("battle.skill.4"));
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagSkillGuide), nullptr);
    // The save file keeps each skill's step as it was set.
    const char* key = zombies::config::kResourceKey;
    const PlayerDataFile::Parsed reread =
        PlayerDataFile::parse(PlayerDataFile::build(storage()->getPlayerData(), {}, key), key);
    for (int step = FreshManGuideStep_FirstSkill; step <= FreshManGuideStep_LastSkill; ++step)
        EXPECT_EQ(reread.record.freshManGuideTag[step], 1) << "step " << step;
}

}  // namespace
}  // namespace battle_test
