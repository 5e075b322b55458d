// The air strike in a real battle: a stored card arms the button, the next touch on the field
// launches the plane and spends the card, nothing is born while it flies, a bomb's blast tests
// every zombie under it on its own, and the strike ends with its flag off.
#include "BattleWorld.h"

#include "battle/AirPlane.h"
#include "battle/SpecialSkillButton.h"
#include "battle/SpecialSkillCardSprite.h"
#include "battle/Weapon.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideStep.h"

#include <string>

namespace battle_test {
namespace {

class AirStrikeSceneTest : public BattleWorld {};

TEST_F(AirStrikeSceneTest, ACardArmsTheButtonTheNextTouchLaunchesThePlaneAndTheCountDropsByOne) {
    storage()->addSpecialSkillInfoToVec(1, 0, 3, 0);
    storage()->addSpecialSkillInfoToVec(1, 0, 3, 0);
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    frame();
    const unsigned cost = battle->getCurrentWeapon()->getCost();
    ASSERT_TRUE(tapButton("battle.airstrike"));
    EXPECT_TRUE(battle->isSpecialSkillArmed());
    EXPECT_EQ(battle->getCurrentWeapon()->getCost(), 500u) << "the strike's double weapon shows";
    EXPECT_EQ(storage()->getVectorOfSpecialSkillInfo().size(), 2u) << "arming spends nothing";
    const unsigned long long spent = battle->getSpentCoins();
    tap(engine::Vec2(512, 420));
    EXPECT_FALSE(battle->isSpecialSkillArmed());
    EXPECT_TRUE(battle->isAirStrikeRunning());
    EXPECT_EQ(storage()->getVectorOfSpecialSkillInfo().size(), 1u);
    EXPECT_EQ(battle->getCurrentWeapon()->getCost(), cost) << "back to the chosen weapon";
    EXPECT_EQ(battle->getSpentCoins(), spent) << "the launching touch fires no shot";
    const float clock = storage()->getPlayerData().specialWaveTimer;
    engine::ProgressTimer* ring = battle->getSpecialCoolDownTimer();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getParent(), battle->getChildByTag(GameScene::kTagSpecialSkill)) << "drawn in the button";
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getPercentage(), 100.0f);
    seconds(3.5f);
    EXPECT_NEAR(ring->getPercentage(), 50.0f, 1.0f) << "the ring sweeps off the button in 7 s";
    EXPECT_TRUE(ring->isVisible());
    ASSERT_TRUE(tapButton("battle.airstrike"));
    EXPECT_FALSE(battle->isSpecialSkillArmed()) << "the resting button cannot be armed";
    screenshot("airstrike-in-flight.png");
    auto* plane = dynamic_cast<AirPlane*>(battle->getChildByTag(GameScene::kTagAirPlane));
    ASSERT_NE(plane, nullptr);
    EXPECT_GT(plane->getBombsThrown(), 0);
    EXPECT_EQ(storage()->getPlayerData().specialWaveTimer, clock) << "the queue clock stands while it flies";
    seconds(4.0f);
    EXPECT_FALSE(battle->isAirStrikeRunning());
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagAirPlane), nullptr);
    // The button cools down 7 s from the launch; pressing it with no card left does nothing after.
    EXPECT_FALSE(battle->getSpecialCoolDownTimer()->isVisible());
    EXPECT_EQ(battle->getSpecialSkillCoolDown(), 0.0f);
    storage()->deleteSpecialSkillInfoFromVec();
    ASSERT_TRUE(tapButton("battle.airstrike"));
    EXPECT_FALSE(battle->isSpecialSkillArmed());
}

TEST_F(AirStrikeSceneTest, ABombTestsEveryZombieUnderItOnItsOwn) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    std::vector<engine::RefPtr<Zombie>> crowd;
    for (int i = 0; i < 6; ++i)
        crowd.emplace_back(
            battle->addZombieAt(2, engine::Vec2(440.0f + 30.0f * i, 300.0f + 10.0f * i), i % 2));
    engine::RefPtr<Zombie> far(battle->addZombieAt(2, engine::Vec2(100, 600), 0));
    seconds(1.4f);
    engine::RefPtr<AirPlane> plane(
        AirPlane::createAirPlane("Airplane.png", battle, SpecialSkillInfo(1, 0, 2, 0)));
    ASSERT_TRUE(plane);
    plane->blast(engine::Vec2(515, 330));
    int tested = 0, caught = 0;
    for (const auto& zombie : crowd) {
        tested += zombie->isTinting() || zombie->getCaught();
        caught += zombie->getCaught();
    }
    EXPECT_EQ(tested, 6) << "each zombie under the blast is tested";
    EXPECT_FALSE(far->isTinting() || far->getCaught()) << "outside the blast nothing happens";
    // Several draws, several outcomes: the blast does not stop at the first catch.
    for (int round = 0; round < 20 && caught < 2; ++round) {
        plane->blast(engine::Vec2(515, 330));
        caught = 0;
        for (const auto& zombie : crowd) caught += zombie->getCaught();
    }
    EXPECT_GE(caught, 2) << "one bomb can catch several zombies";
    battle->setAirAttackFlag(CrySpellOff);
}

// The button's plate: blue with the card count while cards are in store, red when none is left.
void expectPlate(GameScene* battle, unsigned cards, const char* when) {
    auto* button = dynamic_cast<SpecialSkillButton*>(battle->getChildByTag(GameScene::kTagSpecialSkill));
    ASSERT_NE(button, nullptr) << when;
    EXPECT_TRUE(button->isVisible()) << when;
    EXPECT_EQ(button->getSkillCount(), cards) << when;
    EXPECT_EQ(button->getChildByTag(SpecialSkillButton::kTagBlueIcon)->isVisible(), cards > 0) << when;
    EXPECT_EQ(button->getChildByTag(SpecialSkillButton::kTagRedIcon)->isVisible(), cards == 0) << when;
    auto* count = dynamic_cast<engine::LabelBMFont*>(button->getChildByTag(SpecialSkillButton::kTagCount));
    ASSERT_NE(count, nullptr) << when;
    EXPECT_EQ(count->isVisible(), cards > 0) << when;
    if (cards > 0) {
        EXPECT_EQ(count->getString(), std::to_string(cards)) << when;
    }
}

TEST_F(AirStrikeSceneTest, TheButtonStaysOnceTheFirstCardCameAndItsPlateFollowsTheCards) {
    storage()->getPlayerData().freshManGuideTag[FreshManGuideStep_SkillCard] = 1;
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    frame();
    expectPlate(battle, 0, "no card yet");
    battle->DropSkillCard(1);
    frame();
    expectPlate(battle, 1, "a card dropped");
    SpecialSkillCardSprite* flying = nullptr;
    for (engine::Node* child : battle->getChildren())
        if (auto* card = dynamic_cast<SpecialSkillCardSprite*>(child)) flying = card;
    ASSERT_NE(flying, nullptr) << "the card flies to the button on the blue plate";
    EXPECT_EQ(flying->getCardType(), SkillCardType_AirStrike);
    seconds(2.0f);
    ASSERT_TRUE(tapButton("battle.airstrike"));
    tap(engine::Vec2(512, 420));
    ASSERT_TRUE(battle->isAirStrikeRunning());
    frame();
    expectPlate(battle, 0, "the last card spent");
    seconds(8.0f);
    expectPlate(battle, 0, "after the strike");
}

}  // namespace
}  // namespace battle_test
