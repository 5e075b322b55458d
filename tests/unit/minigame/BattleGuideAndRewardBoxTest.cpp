// On a real battle: the skill-card cover lets only a touch on the air-strike button through, and
// the reward box offers the scale game for the zombies that offer it, once per battle.
#include "unit/battle/BattleWorld.h"

#include "battle/GetRewardBox.h"
#include "battle/SpecialSkillButton.h"
#include "effects/EffectManager.h"
#include "guide/GameGuideCoverLayer.h"
#include "minigame/MiniGames.h"
#include "minigame/ScaleGame.h"

namespace battle_test {
namespace {

// Adds the mini games to the battle world, so a reward box that offers the scale game can open it
// inside these tests.
class BattleGuideAndRewardBoxTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        // Comes after the base set-up, so the world already exists when the mini games are
        // installed.
        MiniGames::install();
    }
    // Gives null both when no child has the tag and when the child is of another type, so null can
    // be read as "no cover".
    GameGuideCoverLayer* cover(GameScene* battle) const {
        return dynamic_cast<GameGuideCoverLayer*>(battle->getChildByTag(GameScene::kTagSkillCardCover));
    }
};

// Follows one dropped card from landing to launch: cover shown, dark part tapped, hole tapped,
// strike started.
TEST_F(BattleGuideAndRewardBoxTest, TheCardCoverSwallowsTheDarkPartAndPassesTheHoleToTheButton) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    battle->DropSkillCard(1);
    seconds(2.0f);  // the card's flight to its button
    GameGuideCoverLayer* shown = cover(battle);
    ASSERT_NE(shown, nullptr) << "no cover after the card landed";
    EXPECT_TRUE(battle->isSkillCardGuide());
    screenshot("skill-card-cover.png");
    // Taken before the first tap, so both later comparisons show that neither the dark part nor
    // the hole cost a shot.
    const unsigned long long spent = battle->getSpentCoins();

    tap(engine::Vec2(512, 420));  // the field, under the dark part
    frame();
    EXPECT_EQ(battle->getSpentCoins(), spent) << "a touch on the dark part fired";
    EXPECT_EQ(cover(battle), shown);
    EXPECT_FALSE(battle->isSpecialSkillArmed());

    // The hole is read from the cover itself, so the tap follows the button wherever it is laid
    // out. This is the last use of shown, as the next tap takes the cover away.
    const engine::Rect hole = shown->getHole();
    tap(engine::Vec2(hole.getMidX(), hole.getMidY()));
    frame();
    // Pressing the button only arms the strike. It takes one more touch on the field to launch it.
    EXPECT_TRUE(battle->isSpecialSkillArmed()) << "the touch in the hole did not press the button";
    EXPECT_EQ(cover(battle), nullptr);
    EXPECT_FALSE(battle->isSkillCardGuide());
    EXPECT_EQ(battle->getSpentCoins(), spent) << "the press fired a shot too";

    tap(engine::Vec2(512, 420));  // play goes on: this touch launches the strike
    EXPECT_TRUE(battle->isAirStrikeRunning());
}

// Out of coins with a card in store, the cover frames the button; coins again take it away.
TEST_F(BattleGuideAndRewardBoxTest, TheCoverComesWhenTheBalanceCannotPayAShotAndACardIsStored) {
    storage()->addSpecialSkillInfoToVec(1, 0, 3, 0);
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    frame();
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagLowBalanceCover), nullptr);
    auto* button = dynamic_cast<SpecialSkillButton*>(battle->getChildByTag(GameScene::kTagSpecialSkill));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isIconScaling());
    storage()->setGlobalCurPlayerCoins(0);
    frame();
    ASSERT_NE(battle->getChildByTag(GameScene::kTagLowBalanceCover), nullptr);
    EXPECT_TRUE(battle->isSkillCardGuide());
    EXPECT_TRUE(button->isIconScaling()) << "the card does not call for the eye";
    storage()->setGlobalCurPlayerCoins(50000);
    frame();
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagLowBalanceCover), nullptr);
    EXPECT_FALSE(battle->isSkillCardGuide());
    EXPECT_FALSE(button->isIconScaling());
}

// Who offers the scale game as the box goes, on a battle that has offered nothing yet.
TEST(GetRewardBoxOffer, TheCarTheVendorTheGiantAndBossesButNotTheClownOrTheAirStrike) {
    struct Case {
        Zombie_Type zombie;
        Weapon_Type weapon;
        int bossFlag;
        bool offers;
    };
    // The zombie, the weapon and the boss flag decide together. A duck offers nothing at flag 0 or
    // 1 while Zombie_Type_DaLiShen offers at 2. The clown is refused even at 3, and the air strike
    // refuses a car that offers with weapon 1.
    const Case cases[] = {
        {Zombie_Type_Car, Weapon_Type(1), 0, true},
        {Zombie_Type_Vendor, Weapon_Type(3), 0, true},
        {Zombie_Type_Giant, Weapon_Type(6), 1, true},
        {Zombie_Type_Duck, Weapon_Type(1), 0, false},
        {Zombie_Type_Duck, Weapon_Type(1), 1, false},
        {Zombie_Type_DaLiShen, Weapon_Type(2), 2, true},
        {Zombie_Type_Clown, Weapon_Type(2), 3, false},
        {Zombie_Type_Car, Weapon_Type_AirStrike, 0, false},
        {Zombie_Type_None, Weapon_Type_AirStrike, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRewardBox::offersScaleGame(c.zombie, c.weapon, c.bossFlag), c.offers)
            << "zombie " << c.zombie << " weapon " << c.weapon << " boss " << c.bossFlag;
}

TEST_F(BattleGuideAndRewardBoxTest, ACarsBoxOffersTheScaleGameOncePerBattleAndADucksNothing) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    battle->openRewardBox(400, 1, Zombie_Type_Duck, Weapon_Type(1), 0);
    seconds(GetRewardBox::kShownSeconds + 0.2f);
    EXPECT_FALSE(battle->isMiniGameOffered());
    EXPECT_EQ(battle->getChildByTag(GetRewardBox::kTag), nullptr) << "the box did not go";

    battle->openRewardBox(700, 1, Zombie_Type_Car, Weapon_Type(1), 0);
    seconds(1.0f);
    screenshot("reward-box.png");
    EXPECT_FALSE(battle->isMiniGameOffered()) << "offered before the box went";
    EXPECT_EQ(coins(), 50000u) << "the box credits nothing";
    seconds(GetRewardBox::kShownSeconds);
    EXPECT_TRUE(battle->isMiniGameOffered());
    seconds(3.0f);  // the swipe-in
    ScaleGame* game = ScaleGame::getOpen();
    ASSERT_NE(game, nullptr) << "the car's box offered no scale game";
    EXPECT_EQ(game->getRules().getGolds(), 700u) << "the stake is the box's amount";
    game->closeScaleGameCallBack();
    seconds(2.5f);
    EXPECT_EQ(coins(), 50000u) << "paid while the result screen showed";
    seconds(1.0f);
    EXPECT_EQ(ScaleGame::getOpen(), nullptr);
    EXPECT_EQ(coins(), 50700u);
    seconds(1.0f);
    EXPECT_EQ(ScaleGame::getShown(), nullptr) << "the game did not go";
    EXPECT_EQ(battle->getChildByTag(ScaleGame::kTag), game) << "the battle's one game went with it";

    battle->openRewardBox(900, 1, Zombie_Type_Giant, Weapon_Type(1), 0);
    seconds(GetRewardBox::kShownSeconds + 3.5f);
    EXPECT_EQ(ScaleGame::getOpen(), nullptr) << "a second mini game in one battle";
}

TEST_F(BattleGuideAndRewardBoxTest, NoScaleGameAfterTheWheelOrDuringAnAirStrike) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    // Setting the flag by hand stands in for playing the wheel. The box looks only at whether the
    // battle has made its offer, not at which game it was.
    battle->setMiniGameOffered(true);  // the clown's wheel came first
    battle->openRewardBox(700, 1, Zombie_Type_Car, Weapon_Type(1), 0);
    seconds(GetRewardBox::kShownSeconds + 3.5f);
    EXPECT_EQ(ScaleGame::getOpen(), nullptr);

    // The flag set above belongs to the first battle. A fresh one is needed so that the air strike
    // is the only reason left to refuse.
    leave();
    battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    battle->setAirAttackFlag(CrySpellOn);
    battle->openRewardBox(700, 1, Zombie_Type_Car, Weapon_Type(1), 0);
    seconds(GetRewardBox::kShownSeconds + 0.2f);
    // The strike ends only after the box has gone. The wait that follows shows that the offer is
    // dropped, not put off until the strike is over.
    battle->setAirAttackFlag(CrySpellOff);
    seconds(3.5f);
    EXPECT_FALSE(battle->isMiniGameOffered());
    EXPECT_EQ(ScaleGame::getOpen(), nullptr);
}

// The wheel's coin rain over a battle: coins falling and three piles at the bottom, then nothing
// of it left.
TEST_F(BattleGuideAndRewardBoxTest, TheCoinRainFallsAndLeavesNothingBehind) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    // Counts the visible children in the z-order band 20001 to 20004. It walks the children anew
    // at each call, so the same lambda serves for the rain and for what is left of it.
    auto rain = [battle] {
        int n = 0;
        for (engine::Node* child : battle->getChildren())
            if (child->getZOrder() >= 20001 && child->getZOrder() <= 20004 && child->isVisible()) ++n;
        return n;
    };
    EffectManager::getInstance()->PlayCoinRainEffect(battle, 80, 0.1f, 0.8f, 2.0f);
    seconds(1.5f);
    screenshot("coin-rain.png");
    EXPECT_GT(rain(), 20) << "too few coins in the air";
    seconds(2.0f);
    EXPECT_EQ(rain(), 0) << "the rain left coins or piles behind";
}

}  // namespace
}  // namespace battle_test
