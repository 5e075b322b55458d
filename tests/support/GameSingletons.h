#pragma once
// The one list of the process-wide singletons that tests and fuzzers put back to their first-use
// state between cases: the game's rows here, then the engine's (EngineSingletons.h). A singleton
// that keeps state across cases gets one row in GameSingletons.cpp (or EngineSingletons.cpp); every
// suite and fuzzer that calls resetGameSingletons() picks it up, and the list test fails for a
// class with getInstance() that has no row.

#include <vector>

#include "support/EngineSingletons.h"

namespace testsupport {

/// Every game row, in the order resetGameSingletons() runs them (before the engine's rows).
const std::vector<SingletonReset>& gameSingletons();

/// Puts every singleton of the game and the engine back: the scene tree first, then the game's
/// managers (each before what it points at), then the engine's. A singleton that was never used
/// is not created by this. Callers then give the singletons the storage and state their case needs.
void resetGameSingletons(Keep keep = Keep::Nothing);

}  // namespace testsupport
