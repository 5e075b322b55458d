#pragma once

#include "simulate/SimulationOptions.h"
#include "simulate/SimulationResult.h"

// Plays the runs of a simulation as threads of this process, at most `jobs` at a time, and merges
// their figures in run order. Each run has a thread of its own, started fresh (the battle's
// thread_local globals begin at their first values), with its own singleton scope (director,
// caches, save record, statistics, kill-odds engine and generators: engine/core/SingletonScope.h)
// and its own data folder, so the figures of a seed are the same at any `jobs`. Prints a progress
// line on standard error when asked.
class ParallelRunner {
public:
    explicit ParallelRunner(SimulationOptions options);
    // False when a run could not start or failed; `result` then holds the runs that finished.
    bool run(SimulationResult& result);

private:
    SimulationOptions options_;
};
