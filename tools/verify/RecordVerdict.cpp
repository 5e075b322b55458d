#include "verify/RecordVerdict.h"

#include <algorithm>

namespace {

void compare(std::string& why, const char* field, unsigned long long claimed, unsigned long long replayed) {
    if (claimed == replayed) return;
    if (!why.empty()) why += "; ";
    why +=
        std::string(field) + " claimed " + std::to_string(claimed) + ", replayed " + std::to_string(replayed);
}

}  // namespace

RecordVerdict RecordVerdict::unreplayable(std::string why) {
    RecordVerdict v;
    v.kind = Kind::Unreplayable;
    v.why = std::move(why);
    return v;
}

RecordVerdict RecordVerdict::judge(const BattleRecord::Outcome& claimed,
                                   const std::vector<std::uint64_t>& checkpoints,
                                   const BattleReplay::Result& replayed) {
    if (!replayed.ran) return unreplayable(replayed.error);
    RecordVerdict v;
    const std::size_t common = std::min(checkpoints.size(), replayed.checkpoints.size());
    for (std::size_t i = 0; i < common && !v.partedAt; ++i)
        if (checkpoints[i] != replayed.checkpoints[i])
            v.partedAt = static_cast<std::uint32_t>((i + 1) * BattleRecord::kCheckpointFrames);
    if (!v.partedAt && checkpoints.size() != replayed.checkpoints.size())
        v.partedAt = static_cast<std::uint32_t>((common + 1) * BattleRecord::kCheckpointFrames);
    const BattleRecord::Outcome& r = replayed.outcome;
    compare(v.why, "frames", claimed.frames, r.frames);
    compare(v.why, "spent", claimed.spent, r.spent);
    compare(v.why, "won", claimed.won, r.won);
    compare(v.why, "kills", claimed.kills, r.kills);
    compare(v.why, "biggest catch", claimed.biggestCatch, r.biggestCatch);
    if (claimed.digest != r.digest) v.why += std::string(v.why.empty() ? "" : "; ") + "the end state differs";
    if (v.why.empty() && !v.partedAt) {
        v.kind = Kind::Verified;
        return v;
    }
    v.kind = Kind::Parted;
    if (!v.partedAt) v.partedAt = std::min(claimed.frames, r.frames);
    if (v.why.empty()) v.why = "the battle's course differs";
    return v;
}

const char* RecordVerdict::name(Kind kind) {
    switch (kind) {
        case Kind::Verified:
            return "verified";
        case Kind::Parted:
            return "parted";
        case Kind::Unreplayable:
            return "unreplayable";
    }
    return "?";
}
