#pragma once

#include <string>

#include "battle/BattleRecord.h"
#include "verify/BattleReplay.h"

// Runs one replay in a child process of its own, with a private writable folder that is removed
// after, so that a verifier judges record after record with nothing of one battle left for the
// next (the battle lives on process-wide state), and a record that crashes the battle costs only
// its child.
class ReplayProcess {
public:
    // `drawing`: draw every frame as the headless game does (benchmarks).
    static BattleReplay::Result run(const BattleRecord& record, const std::string& resources,
                                    bool drawing = false);
};
