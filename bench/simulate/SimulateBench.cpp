// Simulated shots per second: the real battle played headless by the bot, eight runs played one,
// four or eight at a time (threads of this process) and one per core, against the same number of shots
// computed with only the kill-odds calculation and its draw in a plain loop on the shipped tables (how much
// of the cost is the battle around it).
#include <benchmark/benchmark.h>

#include <thread>

#include "economy/EconomyDataLoader.h"
#include "economy/EconomyEnvironment.h"
#include "engine/core/Log.h"
#include "simulate/ParallelRunner.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr long long kShotsPerRun = 2000;

void simulatedShots(benchmark::State& state, int runs, int jobs) {
    SimulationOptions o;
    o.resources = ZOMBIES_RESOURCES_DIR;
    o.runs = runs;
    o.jobs = jobs;
    o.shots = kShotsPerRun * runs;
    long long shots = 0;
    for (auto _ : state) {
        SimulationResult r;
        if (!ParallelRunner(o).run(r)) {
            state.SkipWithError("a simulated run failed: build the resources target");
            return;
        }
        shots += static_cast<long long>(r.total.shots);
    }
    state.SetItemsProcessed(shots);
    state.counters["jobs"] = jobs;
}

void eightRuns(benchmark::State& state) {
    simulatedShots(state, 8, static_cast<int>(state.range(0)));
}

void allCores(benchmark::State& state) {
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    simulatedShots(state, cores, cores);
}

// A draw that moves, unlike the economy report's still world.
class DrawingEnvironment : public EconomyEnvironment {
public:
    long nextRandom() override { return seed_ = (seed_ * 1103515245 + 12345) & 0x7fffffff; }

private:
    long seed_ = 1;
};

void killOddsLoop(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Warn);
    EconomyDataLoader::useFolder(ZOMBIES_ASSETS_DIR, false);
    static const EconomyData data = EconomyDataLoader::load();
    DrawingEnvironment env;
    env.level = 3;
    env.coins = 2000;
    ZombieDeadProManager odds(env);
    odds.loadTables(data.odds);
    long long kills = 0;
    for (auto _ : state) {
        for (long long shot = 0; shot < kShotsPerRun; ++shot) {
            odds.CalculateZombieDeadPro(static_cast<Zombie_Type>(1 + shot % 20), 1.0f, 0.9f, 0.0f, 0.0f);
            kills += odds.isZombieDead();
        }
    }
    benchmark::DoNotOptimize(kills);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kShotsPerRun);
}

}  // namespace

BENCHMARK(eightRuns)
    ->Name("SimulatedShots/eight_runs")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(allCores)->Name("SimulatedShots/all_cores")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(killOddsLoop)->Name("KillOddsOnly/plain_loop")->Unit(benchmark::kMicrosecond);
