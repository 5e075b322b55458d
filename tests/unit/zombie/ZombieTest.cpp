// The zombie actor in a running battle: creation from its table row, rising, walking and turning,
// the hit reaction, and what a catch pays and sets off.
#include "zombie/Zombie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ZombieTestSupport.h"
#include "app/GameRandom.h"
#include "engine/armature/Armature.h"
#include "engine/core/LogCapture.h"
#include "zombie/GameCoins.h"
#include "zombie/GameCrystals.h"

namespace {
using namespace zombie_test;
using engine::Vec2;

using ZombieTest = ZombieWorld;

// Numbers below, at and above the edges of the table must give null and a log line, not an access
// outside the rows.
TEST_F(ZombieTest, TypesOutsideTheTableAreRefusedWithALogLine) {
    for (int type : {0, -3, 30, 31, 1000}) {
        engine::LogCapture capture;
        EXPECT_EQ(Zombie::createGroupZombie(static_cast<Zombie_Type>(type), battle, Vec2(100, 100),
                                            Zombie_Group_Single, 0, Zombie_Dir_Left, 0, 0),
                  nullptr);
        EXPECT_TRUE(capture.contains("outside 1 to 29")) << type;
    }
    // A valid type without a battle is refused as well.
    EXPECT_EQ(Zombie::createGroupZombie(Zombie_Type_Child, nullptr, Vec2(), Zombie_Group_Single, 0,
                                        Zombie_Dir_Left, 0, 0),
              nullptr);
    // Longer than the rise takes, so a zombie made despite the refusal would have joined the list
    // by now.
    step(2.0f);
    EXPECT_TRUE(battle->getZombies().empty());
}

TEST_F(ZombieTest, RisesFromTheGroundThenJoinsTheList) {
    // Held by the test, because the battle does not list the zombie until it has risen.
    engine::RefPtr<Zombie> zombie = Zombie::createGroupZombie(Zombie_Type_Normal, battle, Vec2(300, 200),
                                                              Zombie_Group_Single, 0, Zombie_Dir_Right, 0, 0);
    ASSERT_NE(zombie, nullptr);
    EXPECT_STREQ(zombie->getStateName(), "rising");
    EXPECT_EQ(zombie->getGolds(), 10);  // truncated
    EXPECT_EQ(zombie->getCointsCount(), 3);
    EXPECT_FLOAT_EQ(zombie->getDeadPro(), 0.8f);
    // Still rising after 1.1 s and walking after 1.3 s; until then the zombie is not in the list.
    step(1.1f);
    EXPECT_TRUE(battle->getZombies().empty());
    step(0.2f);
    ASSERT_EQ(battle->getZombies().size(), 1u);
    EXPECT_STREQ(zombie->getStateName(), "walking");
    EXPECT_EQ(zombie->getArmature()->getParent(), battle);
    // The draw order comes from the height: the lower on the screen, the further in front.
    EXPECT_EQ(zombie->getArmature()->getZOrder(), 768 - 200);
    EXPECT_LT(zombie->getArmature()->getScaleX(), 0);  // walking right mirrors the left-facing art
}

TEST_F(ZombieTest, GroupKillFactorsAndSpeeds) {
    // Differs from the 2 of the child's row, so the cases show that members of a bird group fly at
    // the speed of the bird and not at their own.
    battle->rows[Zombie_Type_Bird - 1].speed = 4.0f;
    // A group shares its chance: the 0.8 of the row is divided by 3, 4 and 5 for the groups Bird2,
    // Bird3 and Bird4. A single zombie keeps the whole of it.
    struct Case {
        Zombie_Group_Type group;
        float deadPro;
        float speed;
    } cases[] = {{Zombie_Group_Single, 0.8f, 2.0f},
                 {Zombie_Group_Bird2, 0.8f / 3, 4.0f},
                 {Zombie_Group_Bird3, 0.8f / 4, 4.0f},
                 {Zombie_Group_Bird4, 0.8f / 5, 4.0f}};
    for (const Case& c : cases) {
        engine::RefPtr<Zombie> zombie = Zombie::createGroupZombie(Zombie_Type_Child, battle, Vec2(300, 200),
                                                                  c.group, 1, Zombie_Dir_Left, 0, 0);
        ASSERT_NE(zombie, nullptr);
        EXPECT_FLOAT_EQ(zombie->getDeadPro(), c.deadPro) << c.group;
        EXPECT_FLOAT_EQ(zombie->getSpeed(), c.speed) << c.group;
    }
    // A bird takes the formation's value (shared by the group like any member's); one born alone
    // takes the table's, or it could never be caught; in a queue it takes the table's and the given
    // speeds.
    struct BirdCase {
        Zombie_Group_Type group;
        float birdValue;
        float deadPro;
    } birds[] = {{Zombie_Group_Single, 0.3f, 0.3f},
                 {Zombie_Group_Single, 0.0f, 0.8f},
                 {Zombie_Group_Bird2, 0.3f, 0.1f}};
    // The formation's 0.3 in a Bird2 group becomes 0.3 / 3 = 0.1, while a single bird keeps it
    // undivided. With 0 given, the single bird falls back to the 0.8 of its row.
    for (const BirdCase& c : birds) {
        engine::RefPtr<Zombie> bird = Zombie::createGroupZombie(Zombie_Type_Bird, battle, Vec2(), c.group, 0,
                                                                Zombie_Dir_Left, c.birdValue, 0);
        EXPECT_FLOAT_EQ(bird->getDeadPro(), c.deadPro) << c.group << " " << c.birdValue;
    }
    engine::RefPtr<Zombie> queued =
        Zombie::createGroupZombie(Zombie_Type_Bird, battle, Vec2(), Zombie_Group_Queue, 0, Zombie_Dir_Left,
                                  0.3f, 0, 1.5f, 0.9f, 3.0f, 1.0f, 1);
    // The 0.3 passed in has no effect in a queue, and the speeds 3 and 1 replace those of the
    // table.
    EXPECT_FLOAT_EQ(queued->getDeadPro(), 0.8f);
    EXPECT_FLOAT_EQ(queued->getSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(queued->getSpeedY(), 1.0f);
    // The last argument of the call names the queue that counts this member.
    EXPECT_EQ(battle->getQueueCount(1), 1);
}

TEST_F(ZombieTest, MovesInItsDirectionAndLooksWhereItGoes) {
    // Straight directions move by speed, 2 points a step, also up and down. Diagonal ones take x
    // from speed and y from speedY, which gives 2 and 1. Only directions with a part to the right
    // mirror the art.
    struct Case {
        Zombie_Dir_Type dir;
        Vec2 delta;
        bool mirrored;
    } cases[] = {
        {Zombie_Dir_Left, {-2, 0}, false},   {Zombie_Dir_Right, {2, 0}, true},
        {Zombie_Dir_Up, {0, 2}, false},      {Zombie_Dir_Down, {0, -2}, false},
        {Zombie_Dir_LeftUp, {-2, 1}, false}, {Zombie_Dir_LeftDown, {-2, -1}, false},
        {Zombie_Dir_RightUp, {2, 1}, true},  {Zombie_Dir_RightDown, {2, -1}, true},
    };
    for (const Case& c : cases) {
        auto zombie = walker(Zombie_Type_Child, Vec2(500, 300), c.dir);
        zombie->setSpeedY(1.0f);  // direction 2 and 3 still move by speed
        const Vec2 before = zombie->getZombiePosition();
        zombie->move(1.0f / 60.0f);
        const Vec2 after = zombie->getZombiePosition();
        EXPECT_NEAR(after.x - before.x, c.delta.x, 1e-4) << c.dir;
        EXPECT_NEAR(after.y - before.y, c.delta.y, 1e-4) << c.dir;
        EXPECT_EQ(zombie->getArmature()->getScaleX() < 0, c.mirrored) << c.dir;
        // Cleared away, so that the next direction starts with an empty field.
        zombie->removeSelf();
    }
    // A walker that turns back faces its new way; DaLiShen's art faces the other way.
    auto turner = walker(Zombie_Type_Child, Vec2(500, 300), Zombie_Dir_Right);
    // Starts mirrored because it walks right, so the sign of the scale has to flip with the turn.
    turner->changeDirection(Zombie_Dir_Left);
    EXPECT_GT(turner->getArmature()->getScaleX(), 0);
    auto boss = walker(Zombie_Type_DaLiShen, Vec2(500, 300), Zombie_Dir_Left);
    // Walking left mirrors this art, where a child walking left is not mirrored.
    boss->move(1.0f / 60.0f);
    EXPECT_LT(boss->getArmature()->getScaleX(), 0);
}

TEST_F(ZombieTest, AHitFlashesOnceAndSlowsBriefly) {
    auto zombie = walker(Zombie_Type_Child);
    // The flash and the slowing are separate states: Tint() starts the first, setSlowStatus() the
    // second, and both must be over 0.3 s later.
    zombie->Tint();
    EXPECT_TRUE(zombie->isTinting());
    zombie->Tint();  // ignored while the flash runs
    zombie->setSlowStatus();
    step(1.0f / 60.0f);
    // Slowed to a fiftieth: 2 x 0.02 = 0.04. The speed itself must come back unchanged afterwards.
    EXPECT_FLOAT_EQ(zombie->getSpeed(), 2.0f * 0.02f);
    step(0.3f);
    EXPECT_FALSE(zombie->isTinting());
    EXPECT_FALSE(zombie->isSlowed());
    EXPECT_FLOAT_EQ(zombie->getSpeed(), 2.0f);
    // A wounded zombie gets its sweat mark once.
    zombie->setWounded(true);
    zombie->Tint();
    // Lets the first flash end, as the second Tint() would otherwise be ignored and could not add
    // a second mark.
    step(0.4f);
    zombie->Tint();
    int marks = 0;
    for (auto* child : zombie->getArmature()->getChildren())
        marks += child->getTag() == Zombie::kSweatMarkTag;
    EXPECT_EQ(marks, 1);
}

TEST_F(ZombieTest, BoundingBoxSitsOnTheFeet) {
    auto zombie = walker(Zombie_Type_Child, Vec2(500, 300));
    const engine::Rect box = zombie->getZombieBoundingBox();
    // Centred on the position: 500 - 80 / 2 = 460. The box begins at the feet and reaches upward,
    // so y stays 300.
    EXPECT_FLOAT_EQ(box.origin.x, 460);
    EXPECT_FLOAT_EQ(box.origin.y, 300);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 120);
}

// payout = m x trunc(reward factor x trunc(gold value)) x multiplier; the table's 10.5 gold is 10, by the
// spells in force.
TEST_F(ZombieTest, PayoutRules) {
    // `value` is 0.26 for the carrot and 0 for the air strike, and neither lowers the payout.
    // Without spells, trunc(2 x 10) = 20 times the multiplier 10 gives 200. While a strike runs,
    // the multiplier is the one passed in `mani` and not CurrentMani: 7 x 20 = 140 for the strike,
    // even with double gold on, and 1 x 20 for a bullet.
    struct Case {
        const char* name;
        CrySpellSwitch hundred, doubleGold, airAttack;
        Weapon_Type weapon;
        float value;
        unsigned mani;
        int payout;
    } cases[] = {
        {"plain bullet", CrySpellOff, CrySpellOff, CrySpellOff, Weapon_Type_Pea, 1.0f, 1, 20 * 10},
        {"hundred-fold", CrySpellOn, CrySpellOff, CrySpellOff, Weapon_Type_Pea, 1.0f, 1, 100 * 20 * 10},
        {"double gold", CrySpellOff, CrySpellOn, CrySpellOff, Weapon_Type_Pea, 1.0f, 1, 2 * 20 * 10},
        {"carrot pays double", CrySpellOff, CrySpellOff, CrySpellOff, Weapon_Type_Carrot, 0.26f, 1,
         2 * 20 * 10},
        {"air strike carries its multiplier", CrySpellOff, CrySpellOn, CrySpellOn, Weapon_Type_AirStrike, 0,
         7, 7 * 20},
        {"bullet during a strike", CrySpellOff, CrySpellOff, CrySpellOn, Weapon_Type_Pea, 1.0f, 1, 20},
    };
    for (const Case& c : cases) {
        // A global that outlives the zombies, so it is set explicitly for every case.
        CurrentMani = 10;
        battle->setManification_100_SpellFlag(c.hundred);
        battle->setDoubleGoldFlag(c.doubleGold);
        battle->setAirAttackFlag(c.airAttack);
        auto zombie = walker(Zombie_Type_Child);
        zombie->showCaught(c.weapon, c.value, c.mani);
        EXPECT_EQ(zombie->getPayout(), c.payout) << c.name;
        EXPECT_TRUE(zombie->getCaught());
    }
}

TEST_F(ZombieTest, OutlandishTableValuesPayWithinRange) {
    // Neither 1e30 nor NaN can be converted to an int, so the gold value has to be bounded before
    // the cast: the first becomes the largest int, the second 0.
    battle->rows[Zombie_Type_Child - 1].golds = 1e30f;
    battle->rows[Zombie_Type_Duck - 1].golds = std::nanf("");
    battle->rows[Zombie_Type_Duck - 1].scale = -3.0f;
    CurrentMani = 1000;
    auto rich = walker(Zombie_Type_Child);
    EXPECT_EQ(rich->getGolds(), std::numeric_limits<int>::max());
    rich->showCaught(Weapon_Type_Pea, 1.0f, 1);
    // Doubling the value and multiplying by 1000 would overflow, so the product stays at the
    // largest int.
    EXPECT_EQ(rich->getPayout(), std::numeric_limits<int>::max());
    auto odd = walker(Zombie_Type_Duck);
    EXPECT_EQ(odd->getGolds(), 0);
    // A negative scale would turn the figure over; 1 is used in its place.
    EXPECT_FLOAT_EQ(odd->getArmatureScale(), 1.0f);
    odd->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(odd->getPayout(), 0);
}

TEST_F(ZombieTest, ACatchCountsPaysAndRecordsTheWeaponMultiplier) {
    CurrentMani = 10;
    // The kill is recorded under the key of the weapon multiplier in use, here 10.
    battle->weaponIndex = 1;  // key 10
    auto zombie = walker(Zombie_Type_Aunt);
    const unsigned before = coins();
    zombie->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(stats()->getDeadZombieCount(), 1);
    EXPECT_EQ(stats()->getAuntDieCount(), 1);
    EXPECT_EQ(stats()->getGainGold(), 200);
    // The zombie leaves the battle's list and its armature leaves the scene during the call
    // itself, before any coin has landed.
    EXPECT_TRUE(battle->getZombies().empty());
    EXPECT_EQ(zombie->getArmature()->getParent(), nullptr);
    const auto& record = battle->getWeaponManiKillRecords().at(10);
    // The record holds the payout without the multiplier: 200 / 10 = 20.
    EXPECT_EQ(record.value, 20);
    EXPECT_EQ(coins(), before);  // not yet: the coins are in the air
    step(4.0f);
    EXPECT_EQ(coins(), before + 200);
    ASSERT_EQ(battle->shownCoins.size(), 1u);
    // The display is given the new total, not the gain.
    EXPECT_EQ(battle->shownCoins[0], before + 200);
    EXPECT_EQ(battle->getCollectedCoins(), 200u);
    // The test still holds the zombie, so a second catch can be tried; it must not count or pay
    // again.
    zombie->showCaught(Weapon_Type_Pea, 1.0f, 1);  // caught once only
    EXPECT_EQ(stats()->getDeadZombieCount(), 1);
}

TEST_F(ZombieTest, ABigBossKilledByABulletDropsNoCoinsButTheAirStrikeDoes) {
    // For this type a bullet leaves the gained gold at 0, and waiting 4 s shows that no coins
    // arrive late.
    auto boss = walker(Zombie_Type_GuLi);
    boss->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(stats()->getGainGold(), 0);
    const unsigned before = coins();
    step(4.0f);
    EXPECT_EQ(coins(), before);

    battle->setAirAttackFlag(CrySpellOn);
    auto second = walker(Zombie_Type_GuLi);
    second->showCaught(Weapon_Type_AirStrike, 0, 3);
    // Three times the 20 of a single payout, where 3 is the multiplier the strike passes in. The
    // sum also goes to the strike's own total.
    EXPECT_EQ(stats()->getGainGold(), 3 * 20);
    EXPECT_EQ(battle->getAirStrikeReward(), 60u);
    step(4.0f);
    EXPECT_EQ(coins(), before + 60);
}

// The catch spreads to zombies that share both the group kind and the group number, whatever their
// type.
TEST_F(ZombieTest, KillingOneBirdCatchesItsWholeGroup) {
    auto a = walker(Zombie_Type_Bird, Vec2(300, 300), Zombie_Dir_Left, Zombie_Group_Bird3, 4);
    auto b = walker(Zombie_Type_Child, Vec2(340, 300), Zombie_Dir_Left, Zombie_Group_Bird3, 4);
    auto c = walker(Zombie_Type_Duck, Vec2(380, 300), Zombie_Dir_Left, Zombie_Group_Bird3, 4);
    // Same kind but number 5; the next one has the number 4 but is single. Neither may be caught,
    // so two zombies are left in the list.
    auto other = walker(Zombie_Type_Duck, Vec2(420, 300), Zombie_Dir_Left, Zombie_Group_Bird3, 5);
    auto single = walker(Zombie_Type_Duck, Vec2(460, 300), Zombie_Dir_Left, Zombie_Group_Single, 4);
    a->showCaught(Weapon_Type_Garlic, 1.0f, 1);
    EXPECT_TRUE(b->getCaught());
    EXPECT_TRUE(c->getCaught());
    EXPECT_FALSE(other->getCaught());
    EXPECT_FALSE(single->getCaught());
    EXPECT_EQ(stats()->getDeadZombieCount(), 3);
    EXPECT_EQ(battle->getZombies().size(), 2u);
}

// Nobody but the battle holds these zombies: each catch frees members that the group's own loop
// still walks over unless it holds them (the sanitizer build shows the fault).
TEST_F(ZombieTest, AGroupCaughtThroughOneMemberFreesNothingStillInUse) {
    // The returned pointers are dropped on purpose; a handle kept here would hide the use of a
    // freed member.
    for (int i = 0; i < 4; ++i)
        Zombie::createGroupZombie(Zombie_Type_Bird, battle, Vec2(300 + 40.0f * i, 300), Zombie_Group_Bird4, 8,
                                  Zombie_Dir_Left, 0.3f, 0);
    // Long enough for the rise, after which the four are in the list.
    step(1.3f);
    ASSERT_EQ(battle->getZombies().size(), 4u);
    // Keeps the one zombie whose method is running and whose state the test goes through; its
    // three companions stay unheld.
    engine::RefPtr<Zombie> first = battle->getZombies().front();
    first->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_TRUE(battle->getZombies().empty());
    EXPECT_EQ(stats()->getDeadZombieCount(), 4);
    // Lets the falls and the flying coins run to their end, since they could still reach a freed
    // zombie.
    step(3.0f);
}

TEST_F(ZombieTest, TheThiefPaysCrystalsByWeaponCostAndMultiplier) {
    // Multiplier 2 times weapon cost 5 gives the key 10 of the crystal table.
    CurrentMani = 2;
    battle->weaponCost = 5;  // key 10: always 20 crystals in 5 pieces
    auto thief = walker(Zombie_Type_Theif);
    const unsigned crystals = storage()->getGlobalCurPlayerCrystals();
    const unsigned before = coins();
    thief->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(thief->getCryStall(), 20);
    EXPECT_EQ(thief->getCryStallCount(), 5);
    step(4.0f);
    EXPECT_EQ(storage()->getGlobalCurPlayerCrystals(), crystals + 20);
    // The thief pays in crystals alone, so the coin total must not move.
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(battle->getCollectedCrystals(), 20u);

    // No row for the multiplier: nothing.
    CurrentMani = 7;
    auto poor = walker(Zombie_Type_Theif);
    poor->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(poor->getCryStall(), 0);
    EXPECT_EQ(poor->getCryStallCount(), 0);
}

TEST_F(ZombieTest, TheAppleExplodesAndCatchesItsNeighboursInAChain) {
    // Measured from the first apple, the near child is about 54 points away, the second apple 90
    // and the chained zombie 180. The chained one is 90 from the second apple, so it falls to that
    // blast alone.
    auto apple = walker(Zombie_Type_Apple, Vec2(300, 300));
    auto near = walker(Zombie_Type_Child, Vec2(350, 320));
    auto nextApple = walker(Zombie_Type_Apple, Vec2(390, 300));
    auto chained = walker(Zombie_Type_Normal, Vec2(480, 300));  // only the second blast reaches it
    auto boss = walker(Zombie_Type_GuLi, Vec2(320, 300));
    auto far = walker(Zombie_Type_Child, Vec2(900, 300));
    // Standing still, so that the distances hold until the second blast.
    for (Zombie* z : {apple.get(), near.get(), nextApple.get(), chained.get(), boss.get(), far.get()})
        z->setSpeed(0), z->setSpeedY(0);
    apple->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_FALSE(near->getCaught());  // the apple is still falling
    // The blast comes at the end of the fall, about a second after the catch; the second apple
    // then needs the same time again.
    step(1.1f);
    EXPECT_TRUE(near->getCaught());
    EXPECT_TRUE(nextApple->getCaught());
    EXPECT_FALSE(chained->getCaught());
    step(1.1f);
    EXPECT_TRUE(chained->getCaught());
    // The boss stands within reach, 20 points from the first apple, yet a blast just hits it: it
    // flashes and stays.
    EXPECT_FALSE(boss->getCaught());
    EXPECT_TRUE(boss->isTinting());
    EXPECT_FALSE(far->getCaught());
}

TEST_F(ZombieTest, TheAppleExplodesWhereItDiedNotWhereItRose) {
    auto apple = walker(Zombie_Type_Apple, Vec2(700, 300));
    // 150 steps x 2 points = 300, and 700 - 300 = 400. The first child is then 20 points from the
    // apple and the second, at the birthplace, 300.
    for (int i = 0; i < 150; ++i) apple->move(1.0f / 60.0f);  // 2 points a step to the left: now at 400
    auto nearDeath = walker(Zombie_Type_Child, Vec2(420, 300));
    auto nearBirth = walker(Zombie_Type_Child, Vec2(700, 300));
    apple->showCaught(Weapon_Type_Pea, 1.0f, 1);
    step(1.1f);
    EXPECT_TRUE(nearDeath->getCaught());
    EXPECT_FALSE(nearBirth->getCaught());
}

TEST_F(ZombieTest, TheSunflowerDoublesTheWeaponFor15Seconds) {
    auto flower = walker(Zombie_Type_SunFlower);
    flower->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(flower->getPayout(), 0);  // the flower pays with its effect
    // Running from the moment of the catch, although the doubling starts later, when the suns have
    // arrived.
    EXPECT_TRUE(battle->isSunflowerRunning());
    step(5.0f);  // the flower falls (1 s), the suns circle (3 s, the last starting 0.54 s late) and fly in
    EXPECT_EQ(battle->doubleStarts, 1);
    EXPECT_EQ(battle->getDoubleGoldFlag(), CrySpellOn);
    auto paid = walker(Zombie_Type_Child);
    paid->showCaught(Weapon_Type_Pea, 1.0f, 1);
    // An ordinary catch pays 20, so the doubled flag has to give 40.
    EXPECT_EQ(paid->getPayout(), 2 * 20);
    // The doubling has run for a part of the 5 s above already, so 15 s more carry it past its
    // end, and the flag must be cleared with it.
    step(15.0f);
    EXPECT_EQ(battle->doubleEnds, 1);
    EXPECT_EQ(battle->getDoubleGoldFlag(), CrySpellOff);
    EXPECT_FALSE(battle->isSunflowerRunning());

    // Not during an air strike.
    battle->setAirAttackFlag(CrySpellOn);
    auto late = walker(Zombie_Type_SunFlower);
    late->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_FALSE(battle->isSunflowerRunning());
}

// The first clown marks the mini game as offered, and that mark keeps the second clown from
// opening the wheel again.
TEST_F(ZombieTest, AClownOpensTheLuckyWheelOncePerBattle) {
    walker(Zombie_Type_Clown)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(battle->luckyWheels, 1);
    EXPECT_TRUE(battle->isMiniGameOffered());
    walker(Zombie_Type_Clown)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(battle->luckyWheels, 1);
}

TEST_F(ZombieTest, TheRewardBoxOpensAtItsThreshold) {
    battle->rows[Zombie_Type_Car - 1].rewardBoxKind = 1;
    // Compared with the payout of the one catch: 20 stays below it, and 200 reaches it exactly and
    // opens the box, which is handed that payout.
    battle->rows[Zombie_Type_Car - 1].rewardBoxThreshold = 200;
    CurrentMani = 1;
    walker(Zombie_Type_Car)->showCaught(Weapon_Type_Pea, 1.0f, 1);  // pays 20
    EXPECT_TRUE(battle->rewardBoxes.empty());
    CurrentMani = 10;
    walker(Zombie_Type_Car)->showCaught(Weapon_Type_Pea, 1.0f, 1);  // pays 200
    ASSERT_EQ(battle->rewardBoxes.size(), 1u);
    EXPECT_EQ(battle->rewardBoxes[0], 200u);
}

TEST_F(ZombieTest, CardDrops) {
    battle->rows[Zombie_Type_Child - 1].dropCardType = 1;
    battle->rows[Zombie_Type_Child - 1].dropCardChance = 0.5f;
    auto probe = walker(Zombie_Type_Child);
    // isDropCard: the draw mod 10000 below 5000.
    GameRandom::seed(11);
    const long draw = GameRandom::next() % 10000;
    GameRandom::seed(11);
    EXPECT_EQ(probe->isDropCard(), draw < 5000);

    // Few shots fired: no card. At level 7 the first catch after 15 shots drops one for sure.
    storage()->setGlobalCurPlayerLevel(7);
    probe->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_TRUE(storage()->getVectorOfSpecialSkillInfo().empty());
    stats()->setFireCount(16);
    CurrentMani = 20;
    walker(Zombie_Type_Child)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    ASSERT_EQ(storage()->getVectorOfSpecialSkillInfo().size(), 1u);
    EXPECT_EQ(storage()->getVectorOfSpecialSkillInfo()[0].skillMani.getInt(), 20);
    EXPECT_EQ(storage()->getPlayerData().levelSevenCardGiven, 1u);
}

TEST_F(ZombieTest, RemovalReleasesTargetQueueAndWound) {
    engine::RefPtr<Zombie> queued =
        Zombie::createGroupZombie(Zombie_Type_Child, battle, Vec2(100, 100), Zombie_Group_Queue, 0,
                                  Zombie_Dir_Right, 0, 0, 1, 1, 2, 0, 0);
    // With the wave running, the removal of its one remaining member has to report the end of the
    // wave.
    battle->setQueueWaveRunning(true);
    step(1.3f);
    queued->setIsTarget(true);
    // The battle keeps a pointer to its target; removal must clear it, or it would point at a
    // zombie that has left.
    battle->setTargetZombie(queued.get());
    queued->setWounded(true);
    // A global count of wounded zombies, set by hand to match setWounded(true). removeSelf() has
    // to take this one off again.
    SilkZombieCount = 1;
    queued->removeSelf();
    EXPECT_EQ(battle->getTargetZombie(), nullptr);
    EXPECT_EQ(SilkZombieCount, 0);
    EXPECT_EQ(battle->getQueueCount(0), 0);
    EXPECT_EQ(battle->queueWaveEnds, 1);
    EXPECT_TRUE(battle->getZombies().empty());
}

TEST_F(ZombieTest, ACatchCountsTowardTheMissionInPlay) {
    GameConfigLoad* config = GameConfigLoad::getInstance();
    // The configuration is a singleton, so its scene and mission tables are replaced instead of
    // added to.
    config->SenceInfoVec = {SenceInfo{}};
    config->SenceInfoVec[0].sceneId = 1;
    config->MissionTemplateMap.clear();
    // The same mission, two ducks within 60 s, is put in every ring, so the test does not depend
    // on which ring is handed out.
    for (int ring = 1; ring <= 15; ++ring) {
        MissionTemplate m;
        m.id = ring;
        m.ring = ring;
        m.timeLimit = 60;
        m.targetType[0] = Zombie_Type_Duck;
        m.targetCount[0] = 2;
        config->MissionTemplateMap[ring].push_back(m);
    }
    // The daily missions come first and the scene second, because getOneMission() takes from what
    // both have set up.
    storage()->getNewDailyMission();
    storage()->setCurSceneId(1);
    storage()->getOneMission();
    walker(Zombie_Type_Duck)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    walker(Zombie_Type_Child)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    ASSERT_NE(storage()->getCurMissionState(), nullptr);
    // Two catches but a count of 1, as the child is not a target type. The second duck below then
    // completes the mission.
    EXPECT_EQ(storage()->getCurMissionState()->killCount[0], 1u);
    walker(Zombie_Type_Duck)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_TRUE(storage()->getCurMissionState()->isDone);
}

}  // namespace
