#include "economy/EconomyReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

ZombieConfigInfo zombie(int type, float golds) {
    ZombieConfigInfo z;
    z.zombieType = type;
    z.golds = golds;
    z.deadPro = 1.0f;
    return z;
}

DeadProAIInfo rule(int buffType) {
    DeadProAIInfo r;
    r.period = 60;
    r.buffType = buffType;
    return r;
}

// One zombie worth 10 coins, one cost-1 weapon with one bullet of K 1 and no blast, and kill-odds
// tables with a +12 % new-user rule, a +12 % offline bonus and a -5 % restraint from 100 coins.
EconomyData simpleEconomy(float base) {
    EconomyData d;
    d.zombies = {zombie(1, 10)};
    d.weapons = {{1, 1, 1, 0, 1}};
    d.bullets = {{1, 1, 0, 100, 1.0f, 900, 0, 0, 0}};
    d.levels = {{1, 1, 1, 1, 1, 0, 0, 0}};
    d.odds.rewards = {{1, 99, 1, 1.0f, base}};
    d.odds.buffs = {{1, 1, 0.0f, 0.12f}};
    d.odds.rules1 = {rule(5), rule(6)};
    d.odds.rules3 = {rule(1)};
    d.odds.offLine = {0, 7200, 600, 0.12f, 1, 1};
    d.odds.restraints = {{100, 0, 0, -0.05f, 1000, 0, -0.05f, 10000, 0, -0.05f, 300}};
    return d;
}

TEST(EconomyReport, ReturnsCountTheTruncatedDrawAndEveryScenario) {
    const EconomyReport report(simpleEconomy(0.094f));
    ASSERT_EQ(report.entries().size(), 1u);
    const EconomyEntry& e = report.entries()[0];
    // P = 0.094f, and 0.094f x 10000 is 939.99994 in float: T = 939, so 940 of 10000 draws kill;
    // each kill pays 10 coins for a 1-coin shot.
    EXPECT_NEAR(e.base, 0.940f, 1e-5);
    EXPECT_NEAR(e.killChance, 0.0940f, 1e-6);
    EXPECT_NEAR(e.newUser, 1.053f, 1e-5);  // P = 0.094 x 1.12
    EXPECT_NEAR(e.offline, 1.053f, 1e-5);
    EXPECT_NEAR(e.rich, 0.894f, 1e-5);       // P = 0.094 x 0.95 with 100 coins
    EXPECT_NEAR(e.decreased, 0.940f, 1e-5);  // no decrease record for the type
    EXPECT_TRUE(e.inBand);
    EXPECT_EQ(report.summary(), "economy: 1 entries, 0 outside their bands");
}

TEST(EconomyReport, EntriesOutsideABandAreCounted) {
    struct Case {
        float base;
        bool inBand;
    } cases[] = {{0.094f, true}, {0.0969f, false} /* base above 0.95 */, {0.08f, false} /* below 0.85 */};
    for (const Case& c : cases) {
        const EconomyReport report(simpleEconomy(c.base));
        EXPECT_EQ(report.outsideCount(), c.inBand ? 0 : 1) << c.base;
    }
    EconomyData noBonus = simpleEconomy(0.094f);
    noBonus.odds.rules3.clear();  // without the new-user rule the bonus cannot lift the return
    EXPECT_EQ(EconomyReport(noBonus).outsideCount(), 1);
}

TEST(EconomyReport, BulletsBlastAndTheCarrotsDoublePayout) {
    EconomyData d = simpleEconomy(0.125f);
    d.weapons = {{5, 4, 4, 0, 1}};  // carrot, three bullets
    d.bullets = {{5, 1, 0, 50, 0.26f, 900, 0, 100, 100}, {5, 2, 0, 50, 1.0f, 900, 0, 100, 100}};
    d.levels = {{1, 1, 1, 5, 5, 0, 0, 0}};
    const EconomyReport report(d);
    ASSERT_EQ(report.entries().size(), 1u);
    // K 0.26: P x 10000 rounds to 325.0 in float, 326 draws kill and pay double; K 1: 1251 draws.
    const double perBullet = 0.5 * 0.0326 * 20 + 0.5 * 0.1251 * 10;
    const double hits = 3 * (1 + 10.0 / (1024.0 * 560.0) * 100 * 100);
    EXPECT_NEAR(report.entries()[0].base, perBullet * hits / 5, 1e-4);
}

TEST(EconomyReport, MeasuredHitsScaleTheDrawsAndCapWhatCannotPayBack) {
    EconomyData d = simpleEconomy(0.125f);
    d.weapons = {{5, 4, 4, 0, 1}};
    d.bullets = {{5, 1, 0, 100, 1.0f, 900, 0, 100, 100}};
    d.levels = {{1, 1, 1, 5, 5, 0, 0, 0}};
    // Half the bullets burst, each burst draws 1.2 times, the draws are worth 0.9 of a single
    // bullet's: 3 x 0.5 x 1.2 x 0.9 = 1.62 draws per shot instead of the crowd model's.
    d.hits[4] = PatternHits{0.5f, 1.2f, 0.9f};
    const EconomyEntry e = EconomyReport(d).entries()[0];
    EXPECT_NEAR(e.base, 0.1251 * 10 * 1.62 / 5, 1e-4);
    EXPECT_NEAR(e.ceiling, 10 * 1.62 / 5, 1e-4);
    EXPECT_FALSE(e.capped);
    // A payout of 2 coins: even a kill on every draw gives back 0.648 of a 5-coin shot.
    d.zombies = {zombie(1, 2)};
    const EconomyReport capped(d);
    EXPECT_TRUE(capped.entries()[0].capped);
    EXPECT_TRUE(capped.entries()[0].inBand);
    EXPECT_EQ(capped.bandedCount(), 0);
}

TEST(EconomyReport, TheCrowdOfALevelRangeScalesItsDraws) {
    // Two level ranges of the same zombie: the upper one's field is fuller by the measured factor
    // (the range at 1 keeps its draws, the one from 10 takes 1.5), and so are its ceiling and its
    // solved base.
    EconomyData d = simpleEconomy(0.0625f);
    d.odds.rewards = {{1, 9, 1, 1.0f, 0.0625f}, {10, 99, 1, 1.0f, 0.0625f}};
    d.crowd = {{1, 1.0f}, {10, 1.5f}};
    const EconomyReport report(d);
    ASSERT_EQ(report.entries().size(), 2u);
    EXPECT_NEAR(report.entries()[1].base, 1.5 * report.entries()[0].base, 1e-4);
    EXPECT_NEAR(report.entries()[1].ceiling, 1.5 * report.entries()[0].ceiling, 1e-4);
    const std::vector<DeadProAndRewardInfo> rows = report.calibratedRewards(0.5f);
    EXPECT_NEAR(rows[1].deadPro, rows[0].deadPro / 1.5f, 1e-3);
}

TEST(EconomyReport, BigBossesPayNoCoinsForAShot) {
    EconomyData d = simpleEconomy(0.094f);
    ZombieConfigInfo boss = zombie(13, 300);
    boss.bossFlag = 2;
    d.zombies.push_back(boss);
    d.odds.rewards.clear();
    for (int type = 1; type <= 13; ++type) d.odds.rewards.push_back({1, 99, type, 1.0f, 0.01f});
    const EconomyReport report(d);
    ASSERT_EQ(report.entries().size(), 2u);
    EXPECT_TRUE(report.entries()[1].prize);  // shown by the reward box, at most the scale game's stake
    std::ostringstream out;
    report.print(out);
    EXPECT_NE(out.str().find("boss\n"), std::string::npos);
    // The calibration leaves the boss's base alone.
    EXPECT_FLOAT_EQ(report.calibratedRewards(0.94f)[12].deadPro, 0.01f);
}

TEST(EconomyReport, UnmatchedWeightsFallBackToTheDefaultK) {
    EconomyData d = simpleEconomy(0.5f);
    d.bullets = {{1, 1, 0, 60, 1.0f, 900, 0, 0, 0}};  // 40 % of the draws find no row
    const EconomyReport report(d);
    // 0.6 x P(0.5) + 0.4 x P(0.05): (5001 x 0.6 + 501 x 0.4) / 10000 kills, 10 coins each.
    EXPECT_NEAR(report.entries()[0].base, (0.6 * 0.5001 + 0.4 * 0.0501) * 10, 1e-4);
}

TEST(EconomyReport, PrizeZombiesArePrintedButNotBanded) {
    EconomyData d = simpleEconomy(0.094f);
    d.zombies.push_back(zombie(12, 0));
    d.odds.rewards.clear();
    for (int type = 1; type <= 12; ++type)
        d.odds.rewards.push_back({1, 99, type, 1.0f, type == 1 ? 0.094f : 0.02f});
    const EconomyReport report(d);
    ASSERT_EQ(report.entries().size(), 2u);
    EXPECT_TRUE(report.entries()[1].prize);
    EXPECT_NEAR(report.entries()[1].killChance, 0.0201f, 1e-6);
    EXPECT_EQ(report.bandedCount(), 1);
    std::ostringstream out;
    report.print(out);
    EXPECT_NE(out.str().find("Clown"), std::string::npos);
    EXPECT_NE(out.str().find("prize"), std::string::npos);
    EXPECT_NE(out.str().find("economy: 1 entries, 0 outside their bands\n"), std::string::npos);
}

TEST(EconomyReport, ShopCostsAreThoseTheLevelsOffer) {
    EconomyData d = simpleEconomy(0.094f);
    d.weapons = {{1, 1, 1, 0, 1}, {2, 2, 2, 0, 1}, {10, 6, 7, 0, 1}, {500, 6, 11, 0, 1}};
    d.levels = {{1, 1, 1, 1, 2, 0, 0, 0}, {2, 1, 1, 1, 10, 0, 0, 0}};
    EXPECT_EQ(EconomyReport(d).shopCosts(), (std::vector<int>{1, 2, 10}));
}

TEST(EconomyReport, CalibrationSolvesTheBaseForATargetReturn) {
    const EconomyReport report(simpleEconomy(0.5f));
    const std::vector<DeadProAndRewardInfo> rows = report.calibratedRewards(0.94f);
    ASSERT_EQ(rows.size(), 1u);
    // 940 of 10000 draws pay 10 coins: the smallest base that reaches 0.94 truncates to T = 939.
    EXPECT_NEAR(rows[0].deadPro, 0.094f, 1e-4);
    const EconomyReport solved(simpleEconomy(rows[0].deadPro));
    EXPECT_NEAR(solved.entries()[0].base, 0.94f, 1e-3);
    const std::string text = EconomyReport::rewardTableText(rows);
    EXPECT_EQ(text.rfind("minLevel,maxLevel,type,rewardFactor,baseDeadPro\n1,99,1,1,0.09", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

}  // namespace
