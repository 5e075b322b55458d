/*
 * Drives the kill-odds engine through a fake environment, so that coins, kills, spending, clock
 * and random draws are plain values a test sets. A test fills a DeadProTables, has make() load it
 * into a manager, and then either switches rules on by hand or lets updateDeadProAI() do so;
 * DeadProBuffDurationCheck() runs the bonuses down. Results are read through probability() or from
 * the rule records. Order matters: loadTables() takes up the state stored in the environment and
 * the destructor saves it again, so values set in env before make() decide how a manager starts.
 */
#include "zombie/ZombieDeadProManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "FakeDeadProEnvironment.h"

namespace {

// One more than the largest random draw; a draw divided by it is a fraction below 1.
constexpr long kTwoPow31 = 2147483648L;

// Levels 1-10 and 11-99, three zombie types each; type t of the first range has base 0.1 x t.
DeadProTables baseTables() {
    DeadProTables t;
    for (int type = 1; type <= 3; ++type) t.rewards.push_back({1, 10, type, 1.0f, 0.1f * type});
    for (int type = 1; type <= 3; ++type) t.rewards.push_back({11, 99, type, 1.5f, 0.01f * type});
    // Row number, enabled flag, addend and multiplier term. Row 2 is switched off and carries 9s,
    // so it would stand out at once in a sum it wrongly joined.
    t.buffs = {{1, 1, 0.05f, 0.5f}, {2, 0, 9.0f, 9.0f}, {3, 1, -0.01f, 0.25f}};
    return t;
}

// With the defaults a rule has no condition but its period, since item 0 fits whatever was spent
// or earned. buffType 5 selects the restraint by coins and 6 the kill-count decrease; the other
// numbers used here name a row of buffs.
DeadProAIInfo rule(int period, int buffType, int payItem = 0, int incomingItem = 0, float incomingValue = 0,
                   float minDuration = 0, float maxDuration = 0) {
    DeadProAIInfo r;
    r.period = period;
    r.buffType = buffType;
    r.payItem = payItem;
    r.incomingItem = incomingItem;
    r.incomingValue = incomingValue;
    r.minDuration = minDuration;
    r.maxDuration = maxDuration;
    return r;
}

// The first term applies from zero kills on. Step k then adds 0.0001 x (k + 1) and -0.01 x (k +
// 1), so ten steps sum to 0.0055 and -0.55. minDeadPro is the lower bound of the finished
// probability.
IncomingDecreaseInfo decrease(int type, float minDeadPro) {
    IncomingDecreaseInfo d;
    d.zombieType = type;
    d.resetTime = 100;
    d.add0 = 0.001f;
    d.mul0 = 0.01f;
    d.minDeadPro = minDeadPro;
    for (int k = 0; k < IncomingDecreaseInfo::kSteps; ++k) {
        d.addK[k] = 0.0001f * (k + 1);
        d.mulK[k] = -0.01f * (k + 1);
    }
    return d;
}

// The row applies from `threshold` money spent. Its three steps start at 1000, 5000 and 20000
// coins, with no addend and the same multiplier term, and the closing 60 is how many seconds the
// rule stays active.
AstringeBuffInfo restraint(int threshold, float mulStep) {
    return {1000, threshold, 0.0f, mulStep, 5000, 0.0f, mulStep, 20000, 0.0f, mulStep, 60.0f};
}

class DeadProTest : public ::testing::Test {
protected:
    // Managers keep using this object up to their destructor, which saves into it, so it has to
    // outlive them; those made inside a test body are gone before the fixture is.
    FakeDeadProEnvironment env;

    // Takes the tables by value, so a test can change its own copy and build a second manager from
    // it.
    std::unique_ptr<ZombieDeadProManager> make(DeadProTables tables) {
        auto manager = std::make_unique<ZombieDeadProManager>(env);
        manager->loadTables(std::move(tables));
        return manager;
    }
    // The calculation leaves its result in the manager, and isZombieDead() draws against that same
    // stored value.
    float probability(ZombieDeadProManager& m, int type, float factor = 1, float k = 1, float add = 0,
                      float mul = 0) {
        m.CalculateZombieDeadPro(static_cast<Zombie_Type>(type), factor, k, add, mul);
        return m.getTotalDeadPro();
    }
};

TEST_F(DeadProTest, BaseProbabilityComesFromTheRowOfTheTypeInTheLevelRange) {
    auto m = make(baseTables());
    // The level bounds are inclusive: 10 still belongs to the first range and 11 to the second. A
    // type without a row and a level above 99 give 0, not an error.
    struct Case {
        int type;
        unsigned level;
        float base;
    } cases[] = {{1, 1, 0.1f}, {3, 10, 0.3f}, {2, 11, 0.02f}, {3, 99, 0.03f}, {4, 5, 0.0f}, {1, 100, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(m->getZombieBaseDeadPro(static_cast<Zombie_Type>(c.type), c.level), c.base)
            << "type " << c.type << " level " << c.level;
    }
}

TEST_F(DeadProTest, WithoutRulesTheProbabilityIsFactorTimesBaseTimesK) {
    DeadProTables tables = baseTables();
    // No rule refers to this record. Its lower bound alone has to lift type 3 from 0.3 to 0.5.
    tables.decreases = {decrease(3, 0.5f)};
    auto m = make(tables);
    env.level = 4;
    EXPECT_FLOAT_EQ(probability(*m, 2, 0.5f), 0.5f * 0.2f);
    EXPECT_FLOAT_EQ(probability(*m, 2, 1.0f, 2.5f), 0.2f * 2.5f);
    // The passed addend joins the base and the passed multiplier term joins 1: (0.2 + 0.1) x 1.5 =
    // 0.45.
    EXPECT_FLOAT_EQ(probability(*m, 2, 1.0f, 1.0f, 0.1f, 0.5f), (0.2f + 0.1f) * 1.5f);
    // These getters give back the factor and the k of the last call, here 1 and 1, not the 0.2 of
    // the table.
    EXPECT_FLOAT_EQ(m->getBaseDeadPro(), 1.0f);
    EXPECT_FLOAT_EQ(m->getWeaponK(), 1.0f);
    // Type 3 has a decrease record whose lower bound exceeds 0.3.
    EXPECT_FLOAT_EQ(probability(*m, 3), 0.5f);
}

TEST_F(DeadProTest, ActiveBonusRulesOfAllListsAddTheirEnabledRows) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(10, 1), rule(10, 2)};  // row 2 is disabled
    tables.rules2 = {rule(10, 3)};
    tables.rules3 = {rule(10, 1), rule(10, 99)};  // a row that does not exist adds nothing
    auto m = make(tables);
    // Switched on by hand, because the time and the conditions that activate rules are not the
    // subject here.
    for (auto* list : {&m->getDeadProAIVec(), &m->getDeadProAI2Vec(), &m->getDeadProAI3Vec()}) {
        for (DeadProAIInfo& r : *list) r.active = true;
    }
    // The terms are summed over the three lists first and multiplied once: 0.19 x 2.25 = 0.4275.
    // Multiplying rule by rule would give another value.
    const float add = 0.1f + 0.05f - 0.01f + 0.05f;
    const float mul = 1.0f + 0.5f + 0.25f + 0.5f;
    EXPECT_FLOAT_EQ(probability(*m, 1), add * mul);
}

TEST_F(DeadProTest, RestraintStepsFollowTheCoinStock) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(60, 5)};
    tables.restraints = {restraint(0, -0.1f)};
    auto m = make(tables);
    m->getDeadProAIVec()[0].active = true;
    // The steps pile up and begin exactly at their coin count: 5000 coins have reached two of
    // them, so 1 - 0.1 - 0.1 = 0.8. Beyond the third step nothing more is taken off.
    struct Case {
        unsigned coins;
        float mul;
    } cases[] = {{999, 1.0f}, {1000, 0.9f}, {4999, 0.9f}, {5000, 0.8f}, {20000, 0.7f}, {900000, 0.7f}};
    for (const Case& c : cases) {
        env.coins = c.coins;
        EXPECT_NEAR(probability(*m, 1), 0.1f * c.mul, 1e-6) << c.coins << " coins";
    }
}

TEST_F(DeadProTest, AVeryNegativeRestraintGivesZeroUnlessABoundApplies) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(60, 5)};
    // From 10 coins on the first step adds -5, which takes both types far below zero. Type 1 ends
    // at 0, while type 2 is lifted to the 0.004 of its decrease record.
    tables.restraints = {{10, 0, -5.0f, 0.0f, 100, 0.0f, 0.0f, 1000, 0.0f, 0.0f, 60.0f}};
    tables.decreases = {decrease(2, 0.004f)};
    auto m = make(tables);
    m->getDeadProAIVec()[0].active = true;
    env.coins = 50;
    EXPECT_FLOAT_EQ(probability(*m, 1), 0.0f);
    EXPECT_FLOAT_EQ(probability(*m, 2), 0.004f);
    // A negative multiplier term is clamped the same way.
    tables.restraints = {{10, 0, 0.0f, -3.0f, 100, 0.0f, 0.0f, 1000, 0.0f, 0.0f, 60.0f}};
    // Now the addend is 0 and the multiplier is 1 - 3 = -2, so the raw result is 0.1 x -2 = -0.2.
    auto n = make(tables);
    n->getDeadProAIVec()[0].active = true;
    EXPECT_FLOAT_EQ(probability(*n, 1), 0.0f);
}

TEST_F(DeadProTest, KillCountDecreaseUsesTheCounterOfTheType) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(30, 6)};
    tables.decreases = {decrease(1, 0.0f)};
    auto m = make(tables);
    m->getDeadProAIVec()[0].active = true;
    // Works out the expected sums independently of the manager. With 5 kills the addend is 0.001 +
    // 0.0015 and the multiplier term 0.01 - 0.15, so a base of 0.1 gives 0.1025 x 0.86 = 0.08815.
    auto sums = [](int n) {
        float add = 0.001f, mul = 0.01f;
        for (int k = 1; k <= std::min(n, 10); ++k) {
            add += 0.0001f * k;
            mul += -0.01f * k;
        }
        // The table ends at ten steps; each kill beyond that repeats the tenth pair, 0.001 and
        // -0.1.
        if (n > 10) {
            add += (n - 10) * 0.001f;
            mul += (n - 10) * -0.1f;
        }
        return std::pair{add, mul};
    };
    // No kills, the first step, a middle one, the last one and a count past the end of the table.
    for (int n : {0, 1, 5, 10, 13}) {
        env.kills[1] = n;
        const auto [add, mul] = sums(n);
        EXPECT_NEAR(probability(*m, 1), (0.1f + add) * (1.0f + mul), 1e-5) << n << " kills";
    }
    // n = 13 is ten pairs plus three times the tenth pair on top of n = 10.
    env.kills[1] = 13;
    const float p13 = probability(*m, 1);
    // 0.1095 x 0.16 = 0.01752.
    EXPECT_NEAR(p13, (0.1f + 0.001f + 0.0055f + 0.003f) * (1.0f + 0.01f - 0.55f - 0.3f), 1e-5);
    // A type without a record is untouched.
    EXPECT_FLOAT_EQ(probability(*m, 2), 0.2f);
}

TEST_F(DeadProTest, OfflineBonusModes) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(10, 1)};
    // The results lie apart, so a mix-up of the modes shows: 0.35 x 1.5 = 0.525 for mode 0, 0.15 x
    // 1.7 = 0.255 for mode 1, and 0.15 x 1.5 = 0.225 where the offline value plays no part.
    struct Case {
        int mode;
        int enabled;
        float expected;
    } cases[] = {
        {0, 1, (0.1f + 0.05f + 0.2f) * 1.5f},  // value joins A
        {1, 1, (0.1f + 0.05f) * 1.7f},         // M = 1 + value, then the rule's 0.5
        {2, 1, (0.1f + 0.05f) * 1.5f},         // another mode leaves M = 1
        {1, 0, (0.1f + 0.05f) * 1.5f},         // disabled row
    };
    for (const Case& c : cases) {
        DeadProTables t = tables;
        t.offLine = {0, 3600, 600, 0.2f, c.enabled, c.mode};
        auto m = make(t);
        m->getDeadProAIVec()[0].active = true;
        // Set directly, so the time spent away does not matter in this test.
        m->setOffLineBuffFlag(true);
        EXPECT_FLOAT_EQ(probability(*m, 1), c.expected) << "mode " << c.mode;
    }
}

TEST_F(DeadProTest, KillDrawTruncatesBothSides) {
    auto m = make(baseTables());
    // The zombie dies when R <= T, with T = trunc(p x 10000) and R = trunc(random x 10000 / 2^31).
    // A probability of 0 therefore still kills on R = 0. Negative values have to be refused before
    // the truncation, since -0.00005 would become T = 0 as well, and -1e30 does not fit an
    // integer.
    struct Case {
        float p;
        long random;
        bool dies;
    } cases[] = {
        {0.00005f, 0, true},                       // T = 0 kills only when R = 0
        {0.00005f, kTwoPow31 / 10000 + 1, false},  // R = 1
        {0.0f, 0, true},
        {0.5f, kTwoPow31 / 2 - 1, true},                       // R = 4999 <= 5000
        {0.5f, kTwoPow31 / 2 + kTwoPow31 / 10000 + 1, false},  // R = 5001
        {1.0f, kTwoPow31 - 1, true},
        {7.0f, kTwoPow31 - 1, true},
        {-0.00005f, 0, false},  // a negative probability never kills, not even on R = 0
        {-0.5f, 0, false},
        {-1e30f, 0, false},
    };
    for (const Case& c : cases) {
        m->setTotalDeadPro(c.p);
        env.randoms = {c.random};
        EXPECT_EQ(m->isZombieDead(), c.dies) << c.p << " with " << c.random;
    }
}

TEST_F(DeadProTest, SpecialSkillDrawUsesTheRowOfTheMultiplier) {
    DeadProTables tables = baseTables();
    // Each row is a multiplier key with its probabilities indexed by type: key 1 gives 0.3 to type
    // 1 and 0.0001 to type 2.
    tables.specialSkill = {{1, {0.0f, 0.3f, 0.0001f}}, {10, {0.0f, 1.0f, 0.5f}}};
    auto m = make(tables);
    // Here R starts at 1 instead of 0, so a probability of 0 does not kill even on the lowest
    // draw. This differs from isZombieDead(), where p = 0 can.
    struct Case {
        int type;
        unsigned key;
        long random;
        bool dies;
    } cases[] = {
        {1, 1, 2999, true},                        // R = 3000 <= 3000
        {1, 1, 3000, false},                       // R = 3001
        {2, 1, 0, true},                           // R = 1 <= 1
        {2, 1, 1, false},    {1, 10, 9999, true},  // p = 1: every draw
        {2, 10, 4999, true}, {1, 5, 0, false},     // no row for the key: p = 0
        {7, 10, 0, false},                         // a type beyond the row
    };
    for (const Case& c : cases) {
        env.randoms = {c.random};
        EXPECT_EQ(m->CalculateZombieDeadProForSpecialSkill(static_cast<Zombie_Type>(c.type), c.key), c.dies)
            << "type " << c.type << " key " << c.key << " random " << c.random;
    }
}

TEST_F(DeadProTest, SpendingItems) {
    auto m = make(baseTables());
    // `holding` lists every item that fits the amount. Item 0 fits throughout, having spent
    // nothing is item 1, and the amounts 250 and 2500 fall between the ranges, so that item 0
    // stands alone.
    struct Case {
        int pay;
        std::vector<int> holding;
    } cases[] = {{0, {0, 1}},    {1, {0, 2}},     {6, {0, 2}}, {7, {0, 3}},     {50, {0, 4}},
                 {100, {0, 5}},  {200, {0, 6}},   {250, {0}},  {301, {0, 7}},   {800, {0, 8}},
                 {1000, {0, 9}}, {2000, {0, 10}}, {2500, {0}}, {5000, {0, 11}}, {5001, {0, 12}}};
    for (const Case& c : cases) {
        env.ints["payMoney"] = c.pay;
        // Runs past 12, the highest item in the cases, to show that 13 and 14 fit no amount.
        for (int item = 0; item <= 14; ++item) {
            const bool expected = std::find(c.holding.begin(), c.holding.end(), item) != c.holding.end();
            EXPECT_EQ(m->isFitPayIterm(item), expected) << "pay " << c.pay << " item " << item;
        }
    }
}

TEST_F(DeadProTest, IncomeWindowsAndTheirConditions) {
    // Set before make(), because the windows measure income from the coins present when the
    // manager starts.
    env.coins = 1000;
    auto m = make(baseTables());
    env.coins = 1500;
    m->updateDeadProAI(5.0f);  // only the 5-second window (id 8) closes
    // Income relative to the stock at the start of the window: (1500 - 1000) / 1000 = 0.5. The
    // 1500 then become the start of the next window.
    EXPECT_FLOAT_EQ(m->getIncomingCountVec()[7].ratio, 0.5f);
    EXPECT_FLOAT_EQ(m->getIncomingCountVec()[7].lastCoins, 1500.0f);
    EXPECT_FLOAT_EQ(m->getIncomingCountVec()[0].ratio, 0.0f);
    // Items 17 and 18 look at the 5-second window: 17 wants a ratio of at least the value, 18 of
    // at most the value, and 0.5 itself fits both. Items 3 and 4 compare with a ratio that is
    // still 0. Items 1, 2 and 19 refuse even -9, so no ratio is consulted for them.
    struct Case {
        int item;
        float value;
        bool fits;
    } cases[] = {{0, 9.0f, true},    {1, -9.0f, false}, {2, -9.0f, false},  {17, 0.5f, true},
                 {17, 0.51f, false}, {18, 0.5f, true},  {18, 0.49f, false}, {3, 0.0f, true},
                 {4, 0.0f, true},    {19, -9.0f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(m->isFitIncomingIterm(c.item, c.value), c.fits)
            << "item " << c.item << " value " << c.value;
    }
}

TEST_F(DeadProTest, RestraintRowByPayMoney) {
    DeadProTables tables = baseTables();
    tables.restraints = {restraint(0, 0), restraint(10, 0), restraint(100, 0), restraint(1000, 0)};
    auto m = make(tables);
    // A row holds from its own threshold up to the next one, so 50 still gives row 1 and 100 gives
    // row 2. The 5000 is past the range of the last row and yields index 0.
    struct Case {
        int spent;
        int index;
    } cases[] = {{0, 0}, {5, 0}, {10, 1}, {50, 1}, {100, 2}, {500, 2}, {1000, 3}, {5000, 0}};
    for (const Case& c : cases) {
        env.spent = c.spent;
        EXPECT_EQ(m->getAstringeIndexByPayMoney(), c.index) << c.spent;
    }
}

TEST_F(DeadProTest, ListOneRulesActivateByKind) {
    DeadProTables tables = baseTables();
    // A restraint, a kill-count decrease, and a bonus that waits for the coins to double within
    // the 5-second window. Its duration bounds are both 20, which makes the draw certain.
    tables.rules1 = {rule(10, 5), rule(10, 6), rule(10, 1, 0, 17, 1.0f, 20, 20)};
    tables.restraints = {restraint(0, -0.1f)};
    tables.decreases = {decrease(1, 0.0f)};
    env.coins = 500;  // below the first coin step: no restraint needed
    auto m = make(tables);
    auto& rules = m->getDeadProAIVec();
    m->updateDeadProAI(10.0f);
    EXPECT_FALSE(rules[0].active);
    // The restraint rule starts a new period even when it was not needed, so it looks again 10 s
    // later. That is why it takes two more updates of 5 s before it can become active.
    EXPECT_FLOAT_EQ(rules[0].elapsed, 0.0f);
    EXPECT_TRUE(rules[1].active);
    EXPECT_FALSE(rules[2].active);             // the 5-second income has not doubled
    EXPECT_FLOAT_EQ(rules[2].elapsed, 10.0f);  // keeps growing while the condition fails

    env.coins = 2000;  // the next 5-second window doubles the coins: ratio 1 >= 1
    m->updateDeadProAI(5.0f);
    EXPECT_TRUE(rules[2].active);
    EXPECT_FLOAT_EQ(rules[2].elapsed, 0.0f);
    m->updateDeadProAI(5.0f);
    EXPECT_TRUE(rules[0].active);  // 2000 coins need restraint now
    // The duration comes from the restraint row, as the rule's own bounds are 0.
    EXPECT_FLOAT_EQ(rules[0].remaining, 60.0f);

    m->DeadProBuffDurationCheck(20.0f);  // the bonus rule runs out and draws a new duration
    EXPECT_FALSE(rules[2].active);
    EXPECT_FLOAT_EQ(rules[2].remaining, 20.0f);
    EXPECT_TRUE(rules[0].active);
    // 20 + 40 s use up the 60 exactly, and reaching 0 already ends the rule.
    m->DeadProBuffDurationCheck(40.0f);
    EXPECT_FALSE(rules[0].active);
    EXPECT_TRUE(rules[1].active);  // the decrease rule never counts down
}

TEST_F(DeadProTest, ListTwoRulesReactivateAndListThreeFiresOnceWhenArmed) {
    DeadProTables tables = baseTables();
    // Equal bounds again: the list-two bonus lasts 5 s and the list-three one 100 s.
    tables.rules2 = {rule(10, 1, 0, 0, 0, 5, 5)};
    tables.rules3 = {rule(3, 1, 0, 0, 0, 100, 100)};
    auto m = make(tables);
    auto& two = m->getDeadProAI2Vec()[0];
    auto& three = m->getDeadProAI3Vec()[0];
    m->updateDeadProAI(10.0f);
    EXPECT_TRUE(two.active);
    m->DeadProBuffDurationCheck(5.0f);
    EXPECT_FALSE(two.active);
    m->updateDeadProAI(0.1f);  // elapsed is never reset: active again at once
    EXPECT_TRUE(two.active);
    EXPECT_FALSE(three.active);  // not armed

    // Arming is what lets list three fire at all; its period of 3 s then has to pass.
    m->OpenNewUsersBuff();
    EXPECT_TRUE(three.armed);
    m->updateDeadProAI(3.0f);
    EXPECT_TRUE(three.active);
    // Firing disarms the rule, so it cannot fire a second time without being armed again.
    EXPECT_FALSE(three.armed);
    EXPECT_FLOAT_EQ(three.elapsed, 0.0f);
}

TEST_F(DeadProTest, NewUserBonusOpensOncePerInstallation) {
    // Leftovers of earlier play, which opening the bonus has to set back to 0.
    env.ints["payMoney"] = 40;
    env.ints["fireCount"] = 7;
    DeadProTables tables = baseTables();
    tables.rules3 = {rule(3, 1)};
    auto m = make(tables);
    m->OpenNewUsersBuff();
    EXPECT_TRUE(env.logged("OpenNewUsersBuff!!!"));
    EXPECT_TRUE(env.logged("you are new user!!!"));
    EXPECT_TRUE(env.bools["NewUser"]);
    for (const char* key : {"fireCount", "berriesfireCount", "payMoney"}) EXPECT_EQ(env.ints[key], 0) << key;
    EXPECT_EQ(env.ints["lastOffLineTime"], env.clock);
    EXPECT_EQ(env.ints["firstPlayTime"], env.clock);
    EXPECT_GE(env.flushes, 6);

    // A later battle of the same run, and a later run, find the bonus already opened.
    env.ints["fireCount"] = 3;
    // Disarmed by hand, so that a second arming would be noticed.
    m->getDeadProAI3Vec()[0].armed = false;
    m->OpenNewUsersBuff();
    EXPECT_FALSE(m->getDeadProAI3Vec()[0].armed);
    EXPECT_EQ(env.ints["fireCount"], 3);
    // A new manager on the same environment stands for the next start of the game. It has no
    // tables loaded, so its destructor stores nothing.
    ZombieDeadProManager later(env);
    later.OpenNewUsersBuff();
    EXPECT_TRUE(env.logged("you are not new user!!!"));
    EXPECT_EQ(env.ints["fireCount"], 3);
}

TEST_F(DeadProTest, OfflineBonusOpensAfterTheThresholdAndEnds) {
    DeadProTables tables = baseTables();
    // At least 7200 s away, then 600 s of bonus with the value 0.12 in mode 1, which multiplies.
    tables.offLine = {0, 7200, 600, 0.12f, 1, 1};
    auto m = make(tables);
    env.ints["lastOffLineTime"] = 10000;
    // One second short of the threshold.
    env.startTime = 10000 + 7199;
    m->OpenOfflineBuff();
    EXPECT_FALSE(m->getOffLineBuffFlag());
    EXPECT_TRUE(env.logged("lastOffLineTime = 10000, m_startTime = 17199 , value = 7199"));
    env.startTime = 10000 + 7200;
    m->OpenOfflineBuff();
    EXPECT_TRUE(env.logged("OpenOfflineBuff!!!"));
    EXPECT_TRUE(m->getOffLineBuffFlag());
    // The bonus acts without an active rule: M = 1 + 0.12.
    EXPECT_FLOAT_EQ(probability(*m, 1), 0.1f * 1.12f);
    m->DeadProBuffDurationCheck(599.0f);
    EXPECT_TRUE(m->getOffLineBuffFlag());
    m->DeadProBuffDurationCheck(1.0f);
    EXPECT_FALSE(m->getOffLineBuffFlag());
    EXPECT_FLOAT_EQ(m->getOfflineBuffTime(), 0.0f);
    EXPECT_TRUE(env.logged("OffLineBuff End! duration = 600.000000"));
}

TEST_F(DeadProTest, KillCountResetRunsWhileTheDecreaseRuleIsActive) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(30, 6)};
    // Type 31 has no counter of its own; its record must be passed over without creating one.
    tables.decreases = {decrease(4, 0.0f), decrease(31, 0.0f)};
    auto m = make(tables);
    env.kills[4] = 9;
    m->DeadProBuffDurationCheck(200.0f);  // not active yet: nothing happens
    EXPECT_EQ(env.kills[4], 9);
    m->getDeadProAIVec()[0].active = true;
    // The 200 s spent inactive did not count, or these 99 s would already pass the 100 s of
    // resetTime.
    m->DeadProBuffDurationCheck(99.0f);
    EXPECT_EQ(env.kills[4], 9);
    m->DeadProBuffDurationCheck(1.0f);
    EXPECT_EQ(env.kills[4], 0);
    EXPECT_EQ(env.kills.count(31), 0u);  // types beyond 29 are ignored
    EXPECT_TRUE(env.logged("timeCount:100.000000,   resetTime = 100"));
}

// Rule phases across a restart: within 14401 s the stored run time continues the phases; from
// 14401 s on everything restarts from 0.
TEST_F(DeadProTest, RulePhasesSurviveARestartWithinTheKeepTime) {
    DeadProTables tables = baseTables();
    // Equal bounds fix the drawn durations at 40, 30 and 80 s, so the stored values can be
    // predicted.
    tables.rules1 = {rule(100, 1, 0, 0, 0, 40, 40)};
    tables.rules2 = {rule(50, 3, 0, 0, 0, 30, 30)};
    tables.rules3 = {rule(3, 1, 0, 0, 0, 80, 80)};
    tables.decreases = {decrease(1, 0.0f)};
    {
        auto first = make(tables);
        first->updateDeadProAI(100.0f);  // list 1 fires: active for 40 s
        first->updateDeadProAI(50.0f);   // list 2 fires
        // Both active bonuses lose 10 s, which leaves the 30 and 20 that are stored below.
        first->DeadProBuffDurationCheck(10.0f);
        // The half second shows that the stored run time is truncated: 150.5 becomes 150.
        first->updateDeadProAI(0.5f);
        EXPECT_FLOAT_EQ(first->getSessionTime(), 150.5f);
        // The time away is measured from this entry, so it has to be in place before the next
        // manager loads.
        env.ints["lastOffLineTime"] = static_cast<int>(env.clock);
    }  // saved on destruction
    EXPECT_EQ(env.ints["runTime"], 150);
    EXPECT_EQ(env.ints["AI1buffDuration0"], 30);
    EXPECT_TRUE(env.bools["AI1buffFlag0"]);
    EXPECT_EQ(env.ints["AI2buffDuration0"], 20);
    EXPECT_FALSE(env.bools["AI3buffFlag0"]);

    // A stored run time of 150 with a period of 100 is one cycle and 50 s: the rule keeps its
    // flag, and its remaining time is the stored 30 less those 50. One second more away and the
    // run time counts as 0.
    struct Case {
        long long away;
        int runTime;
        bool active1;
        float elapsed1;
        float remaining1;
    } cases[] = {
        {14400, 150, true, 50.0f, 30.0f - 50.0f},  // one whole period: the stored flag and duration
        {14401, 0, false, 0.0f, 40.0f},            // phases restart with a fresh duration
    };
    for (const Case& c : cases) {
        // A copy, so that both cases start from the same saved state; the manager of the first
        // case saves into its own copy when it is destroyed.
        FakeDeadProEnvironment later = env;
        later.clock = env.clock + c.away;
        ZombieDeadProManager m(later);
        m.loadTables(tables);
        EXPECT_EQ(m.getLoadedRunTime(), c.runTime) << c.away;
        const DeadProAIInfo& r1 = m.getDeadProAIVec()[0];
        EXPECT_EQ(r1.cycles, c.runTime / 100);
        EXPECT_EQ(r1.active, c.active1) << c.away;
        EXPECT_FLOAT_EQ(r1.elapsed, c.elapsed1);
        EXPECT_FLOAT_EQ(r1.remaining, c.remaining1);
        // The kill-count timer resumes the same way, 150 mod 100 = 50, because resetTime is 100.
        EXPECT_FLOAT_EQ(m.getIncomingDecreaseVec()[0].timer, static_cast<float>(c.runTime % 100));
        // Lists 2 and 3 resume an active rule whose stored time exceeds the restored elapsed time
        // (150 mod 50 = 0 and 0 alike); the list-3 rule never fired, so its stored 80 s are only the
        // next drawn duration and it stays off.
        const DeadProAIInfo& r2 = m.getDeadProAI2Vec()[0];
        EXPECT_TRUE(r2.active) << c.away;
        EXPECT_FLOAT_EQ(r2.remaining, 20.0f);
        EXPECT_FALSE(m.getDeadProAI3Vec()[0].active) << c.away;
        EXPECT_FLOAT_EQ(m.getDeadProAI3Vec()[0].remaining, 80.0f);
        EXPECT_FALSE(m.getDeadProAI3Vec()[0].armed);
    }
}

// Saving depends on loaded tables. Without that condition the idle manager would overwrite the 777
// with its own run time of 0.
TEST_F(DeadProTest, AManagerThatNeverLoadedLeavesTheStoredStateAlone) {
    env.ints["runTime"] = 777;
    { ZombieDeadProManager idle(env); }
    EXPECT_EQ(env.ints["runTime"], 777);
}

TEST_F(DeadProTest, RandomDurationsDrawBetweenTheBounds) {
    DeadProTables tables = baseTables();
    tables.rules1 = {rule(10, 1, 0, 0, 0, 60, 120), rule(10, 1, 0, 0, 0, 90, 90),
                     rule(10, 1, 0, 0, 0, 50, 20)};
    // The span counts both bounds, 120 - 60 + 1 = 61 values, so 120 s can be drawn too. This draw
    // is 312, five spans and 7.
    env.randoms = {61 * 5 + 7};
    auto m = make(tables);
    EXPECT_FLOAT_EQ(m->getDeadProAIVec()[0].remaining, 67.0f);  // 60 + 312 mod 61
    EXPECT_FLOAT_EQ(m->getDeadProAIVec()[1].remaining, 90.0f);
    EXPECT_FLOAT_EQ(m->getDeadProAIVec()[2].remaining, 50.0f);  // reversed bounds: the shortest, logged
    EXPECT_TRUE(env.logged("below its shortest"));
}

}  // namespace
