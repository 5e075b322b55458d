// The battle's bookkeeping on its own: a save record, a few table rows, a kill-odds engine over a
// scripted environment and a statistics collector over a scratch store. No director, no package.
#include "battle/BattleRules.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataNode.h"
#include "support/TempFolder.h"
#include "unit/zombie/FakeDeadProEnvironment.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

class BattleRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<engine::UserDefault>(folder_.str() + "UserDefault.xml");
        statistics_ = std::make_unique<GameDataCollectMangager>(&storage_, store_.get());
        DeadProTables tables;
        // Type 1 has the base kill odds 0.1 at levels 1 to 10.
        tables.rewards.push_back({1, 10, 1, 1.0f, 0.1f});
        // The air strike catches type 1 at multiplier 2 with odds 0.5; row 24 also wounds.
        tables.specialSkill.push_back({2, {0.0f, 0.5f}});
        tables.buffs = {{3, 1, 0.01f, 0.1f}, {ZombieDeadProManager::kWoundBuffRow, 1, 0.05f, 0.5f}};
        odds_ = std::make_unique<ZombieDeadProManager>(env_);
        odds_->loadTables(std::move(tables));
        record_.coins = 1000u;
        record_.exp = 0u;
    }

    BattleRules make(unsigned coins) {
        record_.coins = coins;
        BattleConfigTables tables;
        tables.senceMani = {{1, 1}, {1, 2}, {1, 5}, {1, 10}};
        return BattleRules(record_, tables, {{2, 1, 1, 0, 1}, {20, 2, 1, 0, 1}, {50, 3, 1, 0, 1}},
                           {{1, 1, 2, 2, 20, 0, 0, 0}, {5, 1, 10, 2, 50, 1, 0, 0}}, *odds_, *statistics_);
    }
    unsigned coins() const { return static_cast<unsigned>(record_.coins.getInt()); }
    unsigned exp() const { return static_cast<unsigned>(record_.exp.getInt()); }

    testsupport::TempFolder folder_{"zombies-rules"};
    PlayerDataNode record_;
    GameStorageManager storage_;
    std::unique_ptr<engine::UserDefault> store_;
    std::unique_ptr<GameDataCollectMangager> statistics_;
    FakeDeadProEnvironment env_;
    std::unique_ptr<ZombieDeadProManager> odds_;
};

TEST_F(BattleRulesTest, AShotIsPaidOnlyWhenTheBalanceCoversPriceTimesMultiplierTimesCopies) {
    struct Case {
        unsigned balance, price, mani, copies;
        bool pays;
    } cases[] = {
        {50, 20, 1, 1, true},
        {50, 20, 2, 1, true},
        {50, 20, 3, 1, false},
        {60, 20, 1, 3, true},
        {59, 20, 1, 3, false},
        {0, 2, 1, 1, false},
        {2, 2, 1, 1, true},
        // 64 bits: a price times a multiplier past 2^32 is not a small wrapped number.
        {1000, 65536, 65536, 1, false},
    };
    for (const Case& c : cases) {
        BattleRules rules = make(c.balance);
        EXPECT_EQ(rules.canPay(c.price, c.mani, c.copies), c.pays)
            << c.balance << " for " << c.price << " x " << c.mani << " x " << c.copies;
    }
}

TEST_F(BattleRulesTest, APaidShotTakesTheCoinsAndEarnsExperienceAndTheAccountCountsIt) {
    BattleRules rules = make(100);
    const int shotsBefore = statistics_->getFireCount();
    const BattleRules::Shot shot = rules.pay(Weapon_Type_Strawberry, 20, 2);
    EXPECT_EQ(statistics_->getFireCount(), shotsBefore + 1);
    EXPECT_EQ(statistics_->getWeaponFireCount(Weapon_Type_Strawberry), 1);
    EXPECT_EQ(shot.cost, 40u);
    EXPECT_EQ(shot.charged, 40u);
    EXPECT_EQ(coins(), 60u);
    EXPECT_EQ(exp(), 40u);
    EXPECT_EQ(statistics_->getConsumeGold(), 40);
    EXPECT_EQ(rules.getSpentCoins(), 40u);
    EXPECT_EQ(rules.getWonCoins(), 0u);
    EXPECT_EQ(rules.getShotCounters().at(20), 1u);

    // The fast shot charges its three copies but earns the experience of one.
    const BattleRules::Shot fast = rules.pay(Weapon_Type_Garlic, 2, 5, 3);
    EXPECT_EQ(fast.charged, 30u);
    EXPECT_EQ(coins(), 30u);
    EXPECT_EQ(exp(), 50u);
    EXPECT_EQ(rules.getSpentCoins(), 70u);
    EXPECT_EQ(rules.getShotCounters().at(2), 1u);

    // Paid without asking, a shot dearer than the balance leaves it at 0, never wrapped.
    rules.pay(Weapon_Type_Garlic, 50, 1);
    EXPECT_EQ(coins(), 0u);
    rules.noteBalance();
    EXPECT_EQ(rules.getWonCoins(), 0u) << "spending is no winning";
}

TEST_F(BattleRulesTest, OnlyPaidShotsAreCountedAsShots) {
    BattleRules rules = make(0);
    const int before = statistics_->getFireCount();
    rules.pay(Weapon_Type_Strawberry, 2, 1);
    rules.pay(Weapon_Type_Garlic, 1, 1, 3);
    EXPECT_EQ(statistics_->getFireCount(), before + 2) << "a fast shot is one shot";
    EXPECT_EQ(statistics_->getWeaponFireCount(Weapon_Type_Strawberry), 1);
}

TEST_F(BattleRulesTest, KillCountsResetOnlyUnderTheDecreaseRuleAndAtItsResetTime) {
    DeadProTables tables;
    tables.rewards.push_back({1, 10, 1, 1.0f, 0.1f});
    DeadProAIInfo decreaseRule;
    decreaseRule.period = 1000000;  // never opens by itself here
    decreaseRule.buffType = 6;
    tables.rules1 = {decreaseRule};
    IncomingDecreaseInfo counter;
    counter.zombieType = 1;
    counter.resetTime = 100;
    tables.decreases = {counter};
    odds_->loadTables(std::move(tables));
    BattleRules rules = make(100);
    env_.kills[1] = 9;
    auto play = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) rules.stepOdds(0.5f);
    };
    play(300.0f);
    EXPECT_EQ(env_.kills[1], 9) << "no decrease rule, no reset";
    odds_->getDeadProAIVec()[0].active = true;
    play(99.0f);
    EXPECT_EQ(env_.kills[1], 9) << "the reset clock runs at the game's pace";
    play(1.0f);
    EXPECT_EQ(env_.kills[1], 0);
}

TEST_F(BattleRulesTest, TheAccountCountsCreditsAndLandedDropsAsWon) {
    using Source = BattleRules::CoinSource;
    BattleRules rules = make(100);
    EXPECT_EQ(rules.credit(50, Source::Level), 150u);
    EXPECT_EQ(rules.getWonCoins(), 50u);
    // A drop lands on the record behind the rules' back: the next look counts it, once.
    record_.coins = 180u;
    rules.noteBalance();
    rules.noteBalance();
    EXPECT_EQ(rules.getWonCoins(), 80u);
    // A credit first books what landed before it.
    record_.coins = 190u;
    EXPECT_EQ(rules.credit(10, Source::Gift), 200u);
    EXPECT_EQ(rules.getWonCoins(), 100u);
    // Each coin is booked to one source: the drops, or the credit that paid it.
    EXPECT_EQ(rules.getWonCoins(Source::Drops), 40u);
    EXPECT_EQ(rules.getWonCoins(Source::Level), 50u);
    EXPECT_EQ(rules.getWonCoins(Source::Gift), 10u);
    EXPECT_EQ(rules.getWonCoins(Source::MiniGame), 0u);
    // The account starts where the balance stands when the battle is ready.
    record_.coins = 500u;
    rules.startAccount();
    rules.noteBalance();
    EXPECT_EQ(rules.getWonCoins(), 100u);
}

TEST_F(BattleRulesTest, TheHitTestTakesTheFirstStandingZombieWhoseBoxHoldsTheBullet) {
    const std::vector<engine::Rect> boxes = {{0, 0, 10, 10}, {5, 5, 10, 10}, {100, 100, 5, 5}};
    std::vector<bool> up = {true, true, true};
    const auto standing = [&up](std::size_t i) { return static_cast<bool>(up[i]); };
    EXPECT_EQ(BattleRules::firstHit(boxes, {7, 7}, standing), 0) << "list order wins an overlap";
    EXPECT_EQ(BattleRules::firstHit(boxes, {12, 12}, standing), 1);
    EXPECT_EQ(BattleRules::firstHit(boxes, {50, 50}, standing), -1);
    up[0] = false;
    EXPECT_EQ(BattleRules::firstHit(boxes, {7, 7}, standing), 1) << "a caught zombie is not hit";
    EXPECT_EQ(BattleRules::firstHit({}, {7, 7}, standing), -1);

    const engine::Rect blast = BattleRules::blastRect({100, 200}, 40, 20);
    EXPECT_TRUE(blast.containsPoint({80, 190}));
    EXPECT_TRUE(blast.containsPoint({120, 210}));
    EXPECT_FALSE(blast.containsPoint({121, 200}));
    EXPECT_FALSE(BattleRules::isSpent(690, 768));
    EXPECT_TRUE(BattleRules::isSpent(0.9f * 768, 768));
}

TEST_F(BattleRulesTest, TheKillCallIsTheEnginesProbabilityAndOneDraw) {
    BattleRules rules = make(1000);
    // Odds 0.1 (1000 of 10000): a draw of R <= 1000 catches. R = value / 2^31 x 10000.
    struct Case {
        float bulletK;
        long draw;
        bool caught;
    } cases[] = {
        {1.0f, 0, true},           {1.0f, 214748364, true},  // R = 999
        {1.0f, 1073741824, false},                           // R = 5000
        {10.0f, 2147483647, true},                           // odds 1: every draw catches
        {-1.0f, 0, false},                                   // a negative factor never does
    };
    for (const Case& c : cases) {
        env_.randoms = {c.draw, 7};
        EXPECT_EQ(rules.drawKill(static_cast<Zombie_Type>(1), 1.0f, c.bulletK, 0, 0), c.caught)
            << c.bulletK << " " << c.draw;
        EXPECT_EQ(env_.randoms.size(), 1u) << "one draw per contact";
    }
}

TEST_F(BattleRulesTest, TheAirStrikeDrawsByItsOwnTableUnderTheMultiplier) {
    BattleRules rules = make(1000);
    // R = draw mod 10000 + 1 catches up to the odds x 10000.
    struct Case {
        unsigned mani;
        long draw;
        bool caught;
    } cases[] = {{2, 4999, true}, {2, 5000, false}, {2, 19999, false}, {3, 0, false}};
    for (const Case& c : cases) {
        env_.randoms = {c.draw};
        EXPECT_EQ(rules.drawAirStrikeKill(static_cast<Zombie_Type>(1), c.mani), c.caught)
            << c.mani << " " << c.draw;
        EXPECT_TRUE(env_.randoms.empty());
    }
    ASSERT_NE(rules.woundBuff(), nullptr);
    EXPECT_FLOAT_EQ(rules.woundBuff()->mulValue, 0.5f);
}

TEST_F(BattleRulesTest, TheArsenalIsWhatTheLevelsRowAllows) {
    const BattleRules rules = make(0);
    record_.sceneUnlockWeaponMani = 1000u;  // every multiplier bought: the level's row alone decides
    struct Case {
        unsigned level;
        std::vector<int> costs, manis;
    } cases[] = {
        {1, {2, 20}, {1, 2}},
        {5, {2, 20, 50}, {1, 2, 5, 10}},
        {3, {}, {1}},  // no row: cost 1 to 1 and multiplier 1
    };
    for (const Case& c : cases) {
        const BattleRules::Arsenal arsenal = rules.arsenalFor(c.level);
        std::vector<int> costs, manis;
        for (const WeaponBullet& w : arsenal.weapons) costs.push_back(w.cost);
        for (const SenceMani& m : arsenal.manis) manis.push_back(m.mani);
        EXPECT_EQ(costs, c.costs) << c.level;
        EXPECT_EQ(manis, c.manis) << c.level;
    }
    ASSERT_NE(rules.weaponOfCost(50), nullptr);
    EXPECT_EQ(rules.weaponOfCost(50)->plantType, 3);
    EXPECT_EQ(rules.weaponOfCost(500), nullptr);
    EXPECT_EQ(rules.getShotCounters().count(BattleRules::kAirStrikePrice), 1u);
}

// A multiplier the level allows but the weapon-unlock track has not reached cannot be used; the
// lowest one of the level's range always can.
TEST_F(BattleRulesTest, MultipliersAboveTheUnlockedOneAreNotOffered) {
    const BattleRules rules = make(0);
    struct Case {
        unsigned level, unlocked;
        std::vector<int> manis;
    } cases[] = {
        {1, 1, {1}}, {1, 2, {1, 2}}, {5, 2, {1, 2}}, {5, 5, {1, 2, 5}}, {5, 10, {1, 2, 5, 10}},
    };
    for (const Case& c : cases) {
        record_.sceneUnlockWeaponMani = c.unlocked;
        std::vector<int> manis;
        for (const SenceMani& m : rules.arsenalFor(c.level).manis) manis.push_back(m.mani);
        EXPECT_EQ(manis, c.manis) << c.level << " " << c.unlocked;
    }
}

}  // namespace
