// The wheel's draws, prices, pot and upgrades, over the shipped table's shape.
#include <gtest/gtest.h>

#include "minigame/LuckyWheelRules.h"

namespace {

// The picture name comes from the id, so id 12 gives head12.png and a swapped row can be
// recognised by its picture.
LuckyWheelOptionInfo row(int id, int type, int value, int weight) {
    return {id, type, value, weight, "head" + std::to_string(id) + ".png"};
}

// Twelve positions: coins at 0, the zombie types 4, 5, 6, 14 and 7 at 1..5, nothing at 6, a
// multiplier of 3 at 11.
std::vector<LuckyWheelOptionInfo> wheel() {
    // Ids start at 1 and positions at 0, so id 12 sits at index 11. The weights add up to 100
    // (seven tens, four fives, one ten), which makes a draw from 1 to 100 cover the whole wheel.
    return {row(1, 1, 50, 10),  row(2, 4, 30, 10), row(3, 5, 40, 10), row(4, 6, 60, 10),
            row(5, 14, 80, 10), row(6, 7, 90, 10), row(7, 0, 0, 10),  row(8, 2, 20, 5),
            row(9, 3, 20, 5),   row(10, 8, 20, 5), row(11, 9, 20, 5), row(12, 21, 3, 10)};
}

// Taken in order, one for each upgrade. The zero weights do no harm, because an upgraded position
// keeps the weight of the row it replaces.
std::vector<LuckyWheelOptionInfo> upgrades() {
    return {row(1, 9, 200, 0), row(2, 10, 260, 0), row(3, 11, 320, 0), row(4, 16, 400, 0),
            row(5, 13, 600, 0)};
}

// The draw r landing on index i of wheel(): the running sums end at 10, 20, ..., 60, 70, 75, ...
int drawFor(int index) {
    // Uses the upper end of each range: index 6 gives 70, which lies in 61..70. The table must
    // change along with the weights in wheel().
    static const int ends[] = {10, 20, 30, 40, 50, 60, 70, 75, 80, 85, 90, 100};
    return ends[index];
}

// Two free spins and a price step of 10. The paid spins cost 10 + 20 + 30, exactly the 60 crystals
// at the start, so the sixth spin at 40 cannot be paid.
TEST(LuckyWheelRules, FreeSpinsThenRisingPrices) {
    LuckyWheelRules rules(wheel(), upgrades(), 2, 10);
    unsigned crystals = 60;
    const unsigned expected[] = {0, 0, 10, 20, 30};
    for (unsigned price : expected) {
        EXPECT_EQ(rules.nextPrice(), price);
        // startSpin takes the price out of crystals itself. Index 6 wins nothing, so the spins
        // change only the price and the count.
        ASSERT_TRUE(rules.startSpin(crystals, drawFor(6)).has_value());
        rules.settle(1);
    }
    EXPECT_EQ(crystals, 0u);
    EXPECT_EQ(rules.nextPrice(), 40u);
    EXPECT_FALSE(rules.canAfford(crystals));
    EXPECT_FALSE(rules.startSpin(crystals, 1).has_value()) << "a spin without the crystals";
    // The refused spin is not counted.
    EXPECT_EQ(rules.getSpins(), 5);
}

TEST(LuckyWheelRules, DrawWalksTheWeightRanges) {
    const auto options = wheel();
    EXPECT_EQ(LuckyWheelRules::drawIndex(options, 1), 0);
    EXPECT_EQ(LuckyWheelRules::drawIndex(options, 10), 0) << "both ends of a range belong to it";
    EXPECT_EQ(LuckyWheelRules::drawIndex(options, 11), 1);
    EXPECT_EQ(LuckyWheelRules::drawIndex(options, 100), 11);
    // A row of weight 0 has an empty range, so the draw must step over it even at the lowest r.
    auto zeroFirst = options;
    zeroFirst[0].weight = 0;
    EXPECT_EQ(LuckyWheelRules::drawIndex(zeroFirst, 1), 1) << "r = 1 takes the first weighted row";
    auto allZero = options;
    for (auto& option : allZero) option.weight = 0;
    EXPECT_EQ(LuckyWheelRules::drawIndex(allZero, 1), 0);
    EXPECT_EQ(LuckyWheelRules::drawIndex(allZero, 100), 0);
    // An empty table gives 0 as well, so the result is not proof that a row exists at that index.
    EXPECT_EQ(LuckyWheelRules::drawIndex({}, 50), 0);
}

TEST(LuckyWheelRules, AllWeightsZeroStillSpinsAndPays) {
    auto options = wheel();
    for (auto& option : options) option.weight = 0;
    LuckyWheelRules rules(options, upgrades(), 1, 5);
    unsigned crystals = 0;
    // With no weights at all, every draw falls back to index 0, here the 50 coins.
    EXPECT_EQ(rules.startSpin(crystals, 37), 0);
    rules.settle(1);
    EXPECT_EQ(rules.getPot(), 50);
}

TEST(LuckyWheelRules, FirstSpinNeverStopsOnTheMultiplier) {
    auto options = wheel();
    // The multiplier is tried at both ends of the wheel, where a step to the neighbour could leave
    // the table: from 0 the stop moves up to 1, from 11 down to 10.
    std::swap(options[0], options[11]);  // multiplier at 0, coins at 11
    LuckyWheelRules atZero(options, upgrades(), 3, 5);
    unsigned crystals = 0;
    EXPECT_EQ(atZero.startSpin(crystals, 1), 1);

    LuckyWheelRules atEleven(wheel(), upgrades(), 3, 5);
    EXPECT_EQ(atEleven.startSpin(crystals, 100), 10);
    atEleven.settle(1);
    EXPECT_EQ(atEleven.startSpin(crystals, 100), 11) << "only the first spin moves";
}

// Level 11 adds a tenth to what the spin yields: 100 * 3 = 300 becomes 330, and 50 becomes 55. A
// spin that wins nothing leaves 55 as it is, so the bonus is not added again, and a multiplier on
// an empty pot stays 0.
TEST(LuckyWheelRules, PotWithTheLevelBonus) {
    const LuckyWheelOptionInfo times3 = row(12, 21, 3, 10), coins50 = row(1, 1, 50, 10),
                               nothing = row(7, 0, 0, 1);
    EXPECT_EQ(LuckyWheelRules::potAfter(100, times3, 1), 300);
    EXPECT_EQ(LuckyWheelRules::potAfter(100, times3, 11), 330);
    EXPECT_EQ(LuckyWheelRules::potAfter(0, coins50, 11), 55);
    EXPECT_EQ(LuckyWheelRules::potAfter(55, nothing, 11), 55);
    EXPECT_EQ(LuckyWheelRules::potAfter(0, times3, 11), 0);
}

TEST(LuckyWheelRules, FiveUpgradesAndNoMore) {
    // With 100 free spins the test needs no crystals.
    LuckyWheelRules rules(wheel(), upgrades(), 100, 5);
    unsigned crystals = 0;
    const int upgradedTypes[] = {9, 10, 11, 16, 13};
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(rules.startSpin(crystals, drawFor(0)).has_value());
        // settle returns the positions it changed. Each coin win upgrades the next one, so step 0
        // changes position 1 and step 4 changes position 5.
        const std::vector<int> changed = rules.settle(1);
        ASSERT_EQ(changed, std::vector<int>{step + 1}) << "step " << step + 1;
        EXPECT_EQ(rules.getOptions()[static_cast<size_t>(step + 1)].optionType, upgradedTypes[step]);
        EXPECT_EQ(rules.getOptions()[static_cast<size_t>(step + 1)].picture,
                  upgrades()[static_cast<size_t>(step)].picture);
    }
    // A copy, not a reference, so the comparison below really sets the old table against the new
    // one.
    const auto after = rules.getOptions();
    ASSERT_TRUE(rules.startSpin(crystals, drawFor(0)).has_value());
    EXPECT_TRUE(rules.settle(1).empty());
    // The step starts at 1 and goes up with each upgrade, so 6 means that all five are used.
    EXPECT_EQ(rules.getUpgradeStep(), 6);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(rules.getOptions()[i].optionType, after[i].optionType);
    // The draw keeps the table's weights: the upgraded position 1 is still drawn at 11..20.
    ASSERT_TRUE(rules.startSpin(crystals, 15).has_value());
    rules.settle(1);
    EXPECT_EQ(rules.getSelected(), 1);
    // Six coin spins at 50 make 300, and position 1 now pays 200 from its upgrade row instead of
    // its former 30.
    EXPECT_EQ(rules.getPot(), 6 * 50 + 200);
}

TEST(LuckyWheelRules, NothingAndMultiplierDoNotUpgrade) {
    LuckyWheelRules rules(wheel(), upgrades(), 100, 5);
    unsigned crystals = 0;
    rules.startSpin(crystals, drawFor(6));
    EXPECT_TRUE(rules.settle(1).empty());
    rules.startSpin(crystals, drawFor(11));
    EXPECT_TRUE(rules.settle(1).empty());
    // The step is still at its starting value, so the next coin win would take the first upgrade.
    EXPECT_EQ(rules.getUpgradeStep(), 1);
}

// Positions given new payouts pay them, drawn with the table's weights still; a list of another
// length is refused.
TEST(LuckyWheelRules, ReplacedPayoutsKeepTheTablesOdds) {
    LuckyWheelRules rules(wheel(), upgrades(), 5, 10);
    std::vector<LuckyWheelOptionInfo> paying = wheel();
    for (LuckyWheelOptionInfo& option : paying) option.weight = 0;
    paying[6] = row(7, 1, 500, 0);
    rules.setOptions(std::vector<LuckyWheelOptionInfo>(paying.begin(), paying.end() - 1));
    EXPECT_EQ(rules.getOptions()[6].value, 0);
    rules.setOptions(paying);
    unsigned crystals = 0;
    ASSERT_EQ(rules.startSpin(crystals, drawFor(6)), 6);
    EXPECT_EQ(rules.getPending(), 6);
    rules.settle(1);
    EXPECT_EQ(rules.getPot(), 500);
    EXPECT_EQ(rules.getPending(), -1);
}

TEST(LuckyWheelRules, ClosingPaysOnceAndKeepsATurningSpin) {
    LuckyWheelRules empty(wheel(), upgrades(), 3, 5);
    EXPECT_EQ(empty.close(1), 0u) << "an empty pot pays nothing";

    LuckyWheelRules rules(wheel(), upgrades(), 3, 5);
    unsigned crystals = 0;
    ASSERT_TRUE(rules.startSpin(crystals, drawFor(0)).has_value());
    EXPECT_TRUE(rules.isSpinning());
    // close finishes the turning spin first, so its 50 coins reach the pot before the pot is paid.
    EXPECT_EQ(rules.close(1), 50u) << "the prize of a spin that had started";
    EXPECT_EQ(rules.close(1), 0u) << "paid twice";
    // Once closed, the wheel takes no further spin, even though free ones remain.
    EXPECT_FALSE(rules.startSpin(crystals, 1).has_value());
    EXPECT_TRUE(rules.settle(1).empty());
}

}  // namespace
