// The kill-odds engine's tables as its loader reads them, and the economy they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ShippedAssets.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "economy/EconomyDataLoader.h"
#include "economy/EconomyEnvironment.h"
#include "economy/EconomyReport.h"
#include "zombie/DeadProTableLoader.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

class OddsTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useShippedAssets(); }
    static const DeadProTables& tables() {
        static const GameConfigLoad config;
        static const DeadProTables loaded = DeadProTableLoader::load(*CsvUtil::sharedCsvUtil(), config);
        return loaded;
    }
};

TEST_F(OddsTables, EveryRuleNamesARowOfTheBonusList) {
    const DeadProTables& t = tables();
    ASSERT_GE(t.buffs.size(), static_cast<size_t>(24));
    EXPECT_EQ(t.buffs[23].enabled, 1) << "row 24 wounds bosses an air strike failed to kill";
    int restraintRules = 0;
    int decreaseRules = 0;
    for (const DeadProAIInfo& r : t.rules1) {
        restraintRules += r.buffType == 5;
        decreaseRules += r.buffType == 6;
    }
    EXPECT_EQ(restraintRules, 1);
    EXPECT_EQ(decreaseRules, 1) << "each decrease rule runs the kill-count reset once more per frame";
    for (const auto* list : {&t.rules1, &t.rules2, &t.rules3}) {
        for (const DeadProAIInfo& r : *list) {
            EXPECT_GT(r.period, 0);
            EXPECT_LE(r.minDuration, r.maxDuration);
            EXPECT_GE(r.payItem, 0);
            EXPECT_LE(r.payItem, 12);
            EXPECT_LE(r.incomingItem, 18);
            if (list == &t.rules1 && (r.buffType == 5 || r.buffType == 6)) continue;
            ASSERT_GE(r.buffType, 1);
            ASSERT_LE(r.buffType, static_cast<int>(t.buffs.size()));
            EXPECT_EQ(t.buffs[r.buffType - 1].enabled, 1)
                << "a rule points at a disabled bonus " << r.buffType;
        }
    }
    ASSERT_FALSE(t.rules3.empty()) << "the new-user bonus arms the first rule of the third list";
}

TEST_F(OddsTables, RestraintAndDecreaseRows) {
    const DeadProTables& t = tables();
    ASSERT_FALSE(t.restraints.empty());
    EXPECT_EQ(t.restraints[0].payThreshold, 0);
    for (size_t i = 0; i < t.restraints.size(); ++i) {
        const AstringeBuffInfo& r = t.restraints[i];
        EXPECT_LT(r.coinStep1, r.coinStep2);
        EXPECT_LT(r.coinStep2, r.coinStep3);
        EXPECT_GT(r.duration, 0.0f);
        if (i > 0) {
            EXPECT_GT(r.payThreshold, t.restraints[i - 1].payThreshold);
        }
    }
    for (const IncomingDecreaseInfo& d : t.decreases) {
        EXPECT_GE(d.zombieType, 1);
        EXPECT_LE(d.zombieType, 29);
        EXPECT_GT(d.resetTime, 0);
        EXPECT_GT(d.minDeadPro, 0.0f);
    }
    EXPECT_EQ(t.offLine.enabled, 1);
    EXPECT_GT(t.offLine.offlineThreshold, 0);
    EXPECT_GT(t.offLine.duration, 0);
    EXPECT_EQ(t.fireTimes, 10);
}

// The shipped rules over time, as a battle drives them: the new-user bonus fires 3 s after it is
// opened and lasts 15 to 20 minutes, the offline bonus 10 minutes, the restraint checks a rich
// player's coins every minute and holds for 5 minutes.
TEST_F(OddsTables, TheShippedRulesRunOnTheirTimetable) {
    EconomyEnvironment env;
    env.level = 1;
    env.coins = 1000;
    ZombieDeadProManager odds(env);
    odds.loadTables(tables());
    auto probability = [&] {
        odds.CalculateZombieDeadPro(Zombie_Type_Normal, 1.0f, 1.0f, 0.0f, 0.0f);
        return odds.getTotalDeadPro();
    };
    const float base = probability();
    auto frames = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-3f; t += 0.5f) {
            odds.updateDeadProAI(0.5f);
            odds.DeadProBuffDurationCheck(0.5f);
        }
    };

    odds.OpenNewUsersBuff();
    frames(3.0f);
    ASSERT_TRUE(odds.getDeadProAI3Vec()[0].active);
    EXPECT_GE(odds.getDeadProAI3Vec()[0].remaining, 895.0f);
    EXPECT_FLOAT_EQ(probability(), base * 1.5f);
    frames(900.0f);  // the generator of this world draws the shortest duration
    EXPECT_FALSE(odds.getDeadProAI3Vec()[0].active);

    odds.setOffLineBuffFlag(true);
    EXPECT_FLOAT_EQ(probability(), base * 1.2f);
    frames(600.0f);
    EXPECT_FALSE(odds.getOffLineBuffFlag());

    env.coins = 400000;
    frames(60.0f);
    const auto& rules = odds.getDeadProAIVec();
    const auto restraint =
        std::find_if(rules.begin(), rules.end(), [](const DeadProAIInfo& r) { return r.buffType == 5; });
    ASSERT_NE(restraint, rules.end());
    EXPECT_TRUE(restraint->active);
    EXPECT_NEAR(probability(), base * 0.92f, 1e-6);
    env.coins = 1000;
    frames(300.0f);
    EXPECT_FALSE(restraint->active);
}

// Every zombie type paying coins for a shot, level range and shop weapon cost keeps its expected
// return within 0.85 to 0.95 (unless even a kill on every draw pays back less); the new-user and
// offline bonuses lift it above 1; restraint pulls a rich player below 0.95.
TEST(Economy, EveryEntryStaysInItsBand) {
    useShippedAssets();
    const EconomyReport report(EconomyDataLoader::load());
    ASSERT_GT(report.bandedCount(), 15 * 5 * 5);
    std::ostringstream outside;
    for (const EconomyEntry& e : report.entries()) {
        if (e.inBand) continue;
        outside << "type " << e.zombieType << " levels " << e.minLevel << "-" << e.maxLevel << " cost "
                << e.cost << ": base " << e.base << " new-user " << e.newUser << " offline " << e.offline
                << " rich " << e.rich << "\n";
    }
    EXPECT_EQ(report.outsideCount(), 0) << outside.str();
}

}  // namespace
