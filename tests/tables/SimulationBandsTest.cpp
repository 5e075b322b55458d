// A short simulation of the real battle on the built package: the restraint holds a rich player
// down, and a seed gives the same figures again whatever the number of processes.
#include <gtest/gtest.h>

#include "simulate/ParallelRunner.h"
#include "simulate/SimulationReport.h"

namespace {

// Rare big payouts (bosses, the gold zombie) make a run of some ten thousand shots scatter by up to a
// tenth around the long-run return: the short run gets this margin, and the full check is
// `simulate --shots 1000000` (assets/README.md). Tables far off the bands still fail here.
constexpr double kShortRunMargin = 0.10;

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

TEST(SimulationBands, TheRestraintHoldsARichPlayerDown) {
    // A rich player of level 30 shooting with the dearest weapon: the restraint lowers every kill.
    SimulationOptions o = shortRun(AimPolicy::Nearest);
    o.coins = 5000000;
    o.level = 30;
    o.shots = 20000;
    const SimulationResult r = simulate(o);
    EXPECT_LE(r.total.ret(), SimulationReport::kRestraintCeiling + kShortRunMargin);
}

TEST(SimulationBands, TheSameSeedGivesTheSameFiguresWhateverTheJobs) {
    SimulationOptions o = shortRun(AimPolicy::Richest);
    o.shots = 2000;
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
