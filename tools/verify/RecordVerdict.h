#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleRecord.h"
#include "verify/BattleReplay.h"

// What the verifier makes of a battle: what its player claimed (the outcome and the running
// digests the game kept) against what the replay of its record came to.
struct RecordVerdict {
    enum class Kind {
        Verified,      // the replay came to the claimed outcome, digest for digest
        Parted,        // it did not: `partedAt` is the first frame known to differ
        Unreplayable,  // this verifier cannot judge it (another build, a start it cannot rebuild)
    };
    Kind kind = Kind::Unreplayable;
    std::optional<std::uint32_t> partedAt;
    std::string why;

    static RecordVerdict judge(const BattleRecord::Outcome& claimed,
                               const std::vector<std::uint64_t>& checkpoints,
                               const BattleReplay::Result& replayed);
    static RecordVerdict unreplayable(std::string why);
    static const char* name(Kind kind);
};
