#pragma once
// The one list of the game's process-wide singletons that tests and fuzzers put back to their
// first-use state between cases. A singleton that keeps state across cases gets one row in
// GameSingletons.cpp; every suite and fuzzer that calls resetGameSingletons() picks it up.

#include <vector>

namespace testsupport {

struct SingletonReset {
    const char* name;
    void (*reset)();
};

/// Every row, in the order resetGameSingletons() runs them.
const std::vector<SingletonReset>& gameSingletons();

/// Resets every singleton of the list. The network client comes first; callers then give it the
/// storage and state their case needs.
void resetGameSingletons();

}  // namespace testsupport
