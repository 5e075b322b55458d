#pragma once

#include "simulate/SimulationOptions.h"
#include "simulate/SimulationResult.h"

// Plays the runs of a simulation, each in its own process (see BattleSimulator: the battle's scene
// shares process-wide state, so two battles cannot run as threads of one process), at most `jobs`
// at a time, and merges their figures in run order. Prints a progress line on standard error when
// asked.
class ParallelRunner {
public:
    explicit ParallelRunner(SimulationOptions options);
    // False when a run could not start or failed; `result` then holds the runs that finished.
    bool run(SimulationResult& result);

private:
    SimulationOptions options_;
};
