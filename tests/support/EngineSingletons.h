#pragma once
// The engine's part of the one list of process-wide singletons that tests and fuzzers put back to
// their first-use state between cases (the game's part, which runs this one too, is
// GameSingletons.h). Suites of the engine alone call resetEngineSingletons(); everything that links
// the game calls resetGameSingletons().

#include <vector>

namespace testsupport {

struct SingletonReset {
    const char* name;  // the singleton's class (or variable)
    void (*reset)();
    // Holds what a case loads from files (search paths, caches, tables, texts) rather than state
    // the case plays with: kept by a reset with Keep::Content.
    bool content = false;
};

enum class Keep {
    Nothing,
    // Leaves the loaded content (the rows marked `content`) in place: for a fuzzer, which loads
    // its files once and puts only the state back for every input.
    Content,
};

/// Runs `rows` in order, skipping the content rows when `keep` says so.
void runResets(const std::vector<SingletonReset>& rows, Keep keep);

/// Every engine row, in the order resetEngineSingletons() runs them: the director first (the scene
/// tree dies while every cache it reaches still stands), the file search paths last.
const std::vector<SingletonReset>& engineSingletons();

/// Puts every engine singleton back. A singleton that was never used is not created by this.
void resetEngineSingletons(Keep keep = Keep::Nothing);

}  // namespace testsupport
