// A short simulation of the real battle on the built package: every bot's return stays near its
// band, the new-user phase pays back, the restraint holds a rich player down, and a seed gives the
// same figures again whatever the number of processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShippedAssets.h"
#include "economy/EconomyDataLoader.h"
#include "economy/EconomyReport.h"
#include "simulate/ParallelRunner.h"
#include "simulate/SimulationReport.h"

namespace {

// A short run lacks what a long one gathers on its way from level 1: the new-user phase and the
// level rewards. Measured against the 10^6-shot runs (scripts/economy-check), the short bot runs
// below return this much less, and scatter by this margin over seeds 1 to 4; a run leaving the
// long-run band shifted by that offset fails. The full check is `simulate --shots 1000000`.
constexpr double kShortRunOffset = 0.10;
constexpr double kShortRunMargin = 0.03;
// Phases and costs of a short run, judged alone, scatter more (rare big payouts: the gold zombie,
// the garlic's bingo bullet).
constexpr double kSliceMargin = 0.10;

// The sanitizer build plays the battle some thirty times slower: it checks one bot on fewer shots.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr long long kBandShots = kSanitized ? 2000 : 8000;

// The weapon-cost runs: four players of this level, this many shots in all per cost, and the
// scatter such a run shows around the 120 000-shot figure (over seeds 1 to 4).
constexpr int kCostLevel = 16;
constexpr long long kCostShots = kSanitized ? 2000 : 24000;
constexpr double kCostMargin = kSliceMargin;

SimulationOptions shortRun(AimPolicy aim) {
    SimulationOptions o;
    o.resources = ZOMBIES_RESOURCES_DIR;
    o.shots = 40000;
    o.runs = 4;
    o.jobs = 4;
    o.aim = aim;
    o.seed = 1;
    return o;
}

SimulationResult simulate(const SimulationOptions& o) {
    SimulationResult r;
    EXPECT_TRUE(ParallelRunner(o).run(r)) << "a simulated run failed; build the resources target";
    return r;
}

TEST(SimulationBands, EveryBotStaysInTheLongRunBand) {
    // Players past the new-user bonus, from level 10 with the default coins: a few thousand shots
    // each, the part of a long run where the coins run out and the player lives on the gift.
    std::vector<AimPolicy> bots{AimPolicy::Nearest};
    if (!kSanitized) bots = {AimPolicy::Nearest, AimPolicy::Random, AimPolicy::Skills};
    for (AimPolicy aim : bots) {
        SimulationOptions o = shortRun(aim);
        o.shots = kBandShots;
        o.level = 10;
        o.returning = true;
        const SimulationResult r = simulate(o);
        ASSERT_EQ(r.runs, 4);
        EXPECT_EQ(r.total.shots, static_cast<unsigned long long>(kBandShots));
        const char* bot = SimulationOptions::aimName(aim);
        // The achievements a record of level 10 holds are claimed in the first shots: a long run
        // spreads them over 10^6 shots (about a hundredth of its return), a short one takes them
        // whole, so the short run is judged without them.
        const double achievements =
            static_cast<double>(r.achievementCoins) / static_cast<double>(std::max(1ULL, r.total.spent));
        const double longRun = r.longRunReturn() - achievements;
        EXPECT_GE(longRun, SimulationReport::kLongRunLow - kShortRunOffset - kShortRunMargin) << bot;
        EXPECT_LE(longRun, SimulationReport::kLongRunHigh - kShortRunOffset + kShortRunMargin) << bot;
        // No weapon cost pays back far more than another (the cheapest used to be the only one
        // worth firing).
        const double kills = static_cast<double>(r.killPayout) / static_cast<double>(r.total.spent);
        for (const auto& [cost, flow] : r.byCost) {
            if (flow.shots >= static_cast<unsigned long long>(kBandShots / 8)) {
                EXPECT_NEAR(flow.ret(), kills, 2 * kSliceMargin) << bot << " cost " << cost;
            }
        }
    }
}

// The economy tool's mean base return of a weapon cost over the paying types of the level range
// holding `level` (what its band judges).
double toolBaseReturn(const EconomyReport& report, int level, int cost) {
    double sum = 0;
    int count = 0;
    for (const EconomyEntry& e : report.entries()) {
        if (e.cost != cost || e.prize || e.capped || level < e.minLevel || level > e.maxLevel) continue;
        sum += e.base;
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

TEST(SimulationBands, EveryWeaponCostPaysBackAlikeAndAsTheEconomyToolSays) {
    // A player of level 16 firing one weapon with coins to spare, past the new-user bonus: the base
    // phase's kill payouts per coin of each shop cost lie in the tool's base band and near what the
    // tool computes for that cost (its pay factors are measured this way), so neither the cheapest
    // nor the dearest plant is the one worth firing.
    useShippedAssets();
    const EconomyReport report(EconomyDataLoader::load());
    const std::vector<int> costs = kSanitized ? std::vector<int>{10} : report.shopCosts();
    ASSERT_FALSE(costs.empty());
    for (int cost : costs) {
        SimulationOptions o = shortRun(AimPolicy::Nearest);
        o.shots = kCostShots;
        o.level = kCostLevel;
        o.coins = 200000;
        o.returning = true;
        o.weapon = std::to_string(cost);
        const SimulationResult r = simulate(o);
        const auto base = r.byPhase.find("base");
        ASSERT_NE(base, r.byPhase.end()) << "cost " << cost;
        const double played = base->second.ret();
        EXPECT_GE(played, EconomyReport::kBandLow - kCostMargin) << "cost " << cost;
        EXPECT_LE(played, EconomyReport::kBandHigh + kCostMargin) << "cost " << cost;
        EXPECT_NEAR(played, toolBaseReturn(report, kCostLevel, cost), kCostMargin) << "cost " << cost;
    }
}

TEST(SimulationBands, TheNewUserPhasePaysBack) {
    // Fresh players' first thousand shots, all in the new-user phase. The floor judges the phase's
    // mean return, and a thousand shots of one player scatter widely (a gold zombie more or less):
    // four players of one seed ranged from 0.98 to 1.29 over seeds 1 to 12, sixteen from 1.13 to
    // 1.21 over seeds 1 to 8. So the run takes sixteen players.
    SimulationOptions o = shortRun(AimPolicy::Nearest);
    o.runs = 16;
    o.shots = o.runs * (kBandShots / 8);
    const SimulationResult r = simulate(o);
    const auto newUser = r.byPhase.find("new-user");
    ASSERT_NE(newUser, r.byPhase.end()) << "a fresh player starts in the new-user phase";
    EXPECT_GE(newUser->second.ret(), SimulationReport::kNewUserFloor);
}

TEST(SimulationBands, TheRestraintHoldsARichPlayerDown) {
    // A rich player of level 30 shooting with the dearest weapon: the restraint lowers every kill.
    SimulationOptions o = shortRun(AimPolicy::Nearest);
    o.coins = 5000000;
    o.level = 30;
    o.returning = true;
    o.shots = kSanitized ? 4000 : 20000;
    const SimulationResult r = simulate(o);
    const auto restraint = r.byPhase.find("restraint");
    ASSERT_NE(restraint, r.byPhase.end()) << "5 000 000 coins start the coin-stock restraint";
    EXPECT_LE(restraint->second.ret(), SimulationReport::kRestraintCeiling);
    EXPECT_LE(r.longRunReturn(), SimulationReport::kRestraintCeiling);
}

TEST(SimulationBands, TheSameSeedGivesTheSameFiguresWhateverTheJobs) {
    SimulationOptions o = shortRun(AimPolicy::Richest);
    o.shots = kSanitized ? 1000 : 2000;
    const SimulationResult a = simulate(o);
    o.jobs = 1;
    const SimulationResult b = simulate(o);
    // Every figure, the balance lines sampled along the way included (when a coin drop lands
    // follows the run's seed too).
    auto figures = [](const SimulationResult& r) { return r.toText(); };
    EXPECT_EQ(figures(a), figures(b));
    o.jobs = 4;
    o.seed = 2;
    EXPECT_NE(figures(simulate(o)), figures(a));
}

}  // namespace
