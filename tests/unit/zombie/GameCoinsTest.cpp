// Battle drops: the flock's timing, crediting on the last landing, and what a battle that ends
// while coins are still in the air does.
#include "zombie/GameCoins.h"

#include <gtest/gtest.h>

#include "ZombieTestSupport.h"
#include "engine/draw/Sprite.h"
#include "zombie/GameCrystals.h"

namespace {
using namespace zombie_test;
using engine::Size;
using engine::Vec2;

using GameCoinsTest = ZombieWorld;

TEST_F(GameCoinsTest, RefusesWithoutABattleOrPieces) {
    const unsigned before = coins();
    EXPECT_EQ(GameCoins::create(Vec2(), Size(), 50, CoinsSizeType_Small, 0, battle, SpecialCoinType_Plain),
              nullptr);
    EXPECT_EQ(GameCoins::create(Vec2(), Size(), 50, CoinsSizeType_Small, 3, nullptr, SpecialCoinType_Plain),
              nullptr);
    EXPECT_EQ(GameCrystals::create(Vec2(), Size(), 5, CoinsSizeType_Small, 0, battle, SpecialCoinType_Plain),
              nullptr);
    // Long enough for a real drop to land, so a refused one that still paid late would be noticed.
    step(4.0f);
    EXPECT_EQ(coins(), before);
}

TEST_F(GameCoinsTest, ASinglePieceStartsFlyingAfter1355msAndCreditsWhenItLands) {
    const unsigned before = coins();
    // The reference keeps the drop alive after it leaves the battle; the checks at the end read it
    // when its parent is already null.
    engine::RefPtr<GameCoins> drop(GameCoins::create(Vec2(500, 400), Size(80, 120), 77, CoinsSizeType_Medium,
                                                     1, battle, SpecialCoinType_Plain));
    ASSERT_TRUE(drop);
    ASSERT_EQ(drop->getSprites().size(), 1u);
    // A plain pointer to a sprite that the drop gives up on landing, so it is not used after the
    // last step.
    engine::Sprite* coin = drop->getSprites()[0].get();
    EXPECT_EQ(coin->getTag(), GameCoins::kCoinSpriteTag);
    const Vec2 start = coin->getPosition();
    // The coin starts scattered around the given point, by up to 30 each way, so the test
    // remembers the real start and compares with that.
    EXPECT_NEAR(start.x, 500, 30);
    EXPECT_NEAR(start.y, 400, 30);
    step(1.35f);
    EXPECT_NEAR(coin->getPosition().x, start.x, 0.01);  // bounced and back, not yet flying
    EXPECT_NEAR(coin->getScale(), 0.82f, 1e-4);
    // The time is now 1.40 s, just past the start of the flight at 1.355 s: the coin has moved,
    // but nothing is paid yet.
    step(0.05f);
    EXPECT_NE(coin->getPosition(), start);
    EXPECT_EQ(coins(), before);
    // |500 - 100| / 2048 + 0.7 s of flight, then 0.2 s of fading.
    step(0.20f + 0.7f + 0.2f + 0.1f);
    EXPECT_EQ(coins(), before + 77);
    EXPECT_TRUE(drop->isCredited());
    EXPECT_EQ(drop->getPieces(), 0u);
    EXPECT_EQ(battle->getCollectedCoins(), 77u);
    EXPECT_EQ(drop->getParent(), nullptr);
}

TEST_F(GameCoinsTest, TwoDropsLandingTogetherEachCreditOnce) {
    const unsigned before = coins();
    GameCoins::create(Vec2(300, 300), Size(), 40, CoinsSizeType_Large, 4, battle, SpecialCoinType_Plain);
    GameCoins::create(Vec2(300, 300), Size(), 60, CoinsSizeType_Small, 4, battle, SpecialCoinType_Double);
    step(5.0f);
    // 40 + 60 = 100: the amount belongs to the whole drop and not to each of its four pieces, and
    // the double type does not raise what is credited.
    EXPECT_EQ(coins(), before + 100);
    // One display for each drop, although eight pieces landed.
    EXPECT_EQ(battle->shownCoins.size(), 2u);
    step(5.0f);
    EXPECT_EQ(coins(), before + 100);
}

TEST_F(GameCoinsTest, SizeTypeZeroFliesInvisibleCoinsButStillPays) {
    const unsigned before = coins();
    engine::RefPtr<GameCoins> drop(GameCoins::create(Vec2(300, 300), Size(), 9, static_cast<CoinsSizeType>(0),
                                                     2, battle, SpecialCoinType_Plain));
    step(1.2f);
    // By this time coins of the named sizes have grown to 0.82; with size 0 they stay at 0, yet
    // they still fly and land, which is what triggers the payment.
    for (const auto& sprite : drop->getSprites()) EXPECT_EQ(sprite->getScale(), 0.0f);
    step(3.0f);
    EXPECT_EQ(coins(), before + 9);
}

TEST_F(GameCoinsTest, ABattleEndingMidFlightCreditsTheRecordOnce) {
    const unsigned coinsBefore = coins();
    const unsigned crystalsBefore = storage()->getGlobalCurPlayerCrystals();
    GameCoins::create(Vec2(300, 300), Size(), 120, CoinsSizeType_Small, 5, battle, SpecialCoinType_Plain);
    GameCrystals::create(Vec2(300, 300), Size(), 7, CoinsSizeType_Small, 3, battle, SpecialCoinType_Plain);
    step(1.5f);  // some coins are on their way
    // Removing the battle credits both drops in full within this call, whether their pieces were
    // flying or still waiting. The amounts are checked before another frame runs.
    scene_->removeChild(battle, true);
    EXPECT_EQ(coins(), coinsBefore + 120);
    EXPECT_EQ(storage()->getGlobalCurPlayerCrystals(), crystalsBefore + 7);
    // Time goes on without the battle to show that no leftover action pays a second time.
    step(5.0f);
    EXPECT_EQ(coins(), coinsBefore + 120);
    EXPECT_EQ(storage()->getGlobalCurPlayerCrystals(), crystalsBefore + 7);
}

TEST_F(GameCoinsTest, GoingToTheBackgroundCreditsTheRecordAtOnceAndTheLandingPaysNothingMore) {
    const unsigned before = coins();
    engine::RefPtr<GameCoins> drop(
        GameCoins::create(Vec2(300, 300), Size(), 70, CoinsSizeType_Small, 3, battle, SpecialCoinType_Plain));
    step(0.5f);
    // Settles every drop still in the air without needing a pointer to any of them. Credited and
    // landed are separate states: the money is in the record now, while the coins go on flying and
    // the battle's display waits for them.
    GameCoins::settleDropsInFlight();
    EXPECT_EQ(coins(), before + 70);  // the save that follows holds it
    EXPECT_TRUE(drop->isCredited());
    EXPECT_FALSE(drop->hasLanded());
    EXPECT_TRUE(battle->shownCoins.empty());
    step(4.0f);
    EXPECT_TRUE(drop->hasLanded());
    // The landing finds the drop already credited and skips the payment; otherwise the player
    // would have 140 more instead of 70.
    EXPECT_EQ(coins(), before + 70);
    EXPECT_EQ(battle->getCollectedCoins(), 70u);  // the counter still follows the landing
    ASSERT_EQ(battle->shownCoins.size(), 1u);
    // A drop that has landed is no longer among those to settle, so a second call adds nothing.
    GameCoins::settleDropsInFlight();  // nothing left in the air
    EXPECT_EQ(coins(), before + 70);
}

TEST_F(GameCoinsTest, CrystalsFlyFromTheCrystalLayerAndCreditCrystals) {
    const unsigned coinsBefore = coins();
    const unsigned crystalsBefore = storage()->getGlobalCurPlayerCrystals();
    // A crystal drop is held as a GameCoins because it shares the same flight and landing; the
    // sprites' tag and the credited currency are what differ.
    engine::RefPtr<GameCoins> drop(GameCrystals::create(Vec2(300, 300), Size(), 12, CoinsSizeType_Small, 3,
                                                        battle, SpecialCoinType_Plain));
    step(1.2f);
    for (const auto& sprite : drop->getSprites()) {
        EXPECT_EQ(sprite->getTag(), GameCoins::kCrystalSpriteTag);
        EXPECT_NEAR(sprite->getScale(), 0.82f, 1e-4);
    }
    step(3.0f);
    EXPECT_EQ(storage()->getGlobalCurPlayerCrystals(), crystalsBefore + 12);
    // Guards against the shared landing code paying coins for a crystal drop as well.
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(battle->getCollectedCrystals(), 12u);
    ASSERT_EQ(battle->shownCrystals.size(), 1u);
}

}  // namespace
