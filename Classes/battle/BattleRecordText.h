#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "battle/BattleRecord.h"

// A battle record as text (one JSON object) and back. The record comes from a player's device to
// the server, so the reader trusts nothing: it refuses text over kMaxBytes, nesting deeper than
// the layout has, unknown input kinds, counts over their bounds, numbers out of range, frame
// lengths that are not positive, inputs out of frame order or past the end, and checkpoints that
// do not match the frames. A refusal says which field and why.
class BattleRecordText {
public:
    static constexpr std::size_t kMaxBytes = 16u << 20;
    // Eight hours at 60 frames a second.
    static constexpr std::uint32_t kMaxFrames = 8u * 3600u * 60u;
    static constexpr std::size_t kMaxInputs = 400000;
    static constexpr float kMaxFrameSeconds = 0.5f;
    static constexpr float kMaxCoordinate = 100000.0f;

    static std::string write(const BattleRecord& record);

    struct Parsed {
        std::optional<BattleRecord> record;
        std::string error;  // why the text was refused, when there is no record
    };
    static Parsed parse(std::string_view text);

    // The record as it travels with the battle's report: the text deflated (zlib) and in base64's
    // URL alphabet (`-` and `_` for `+` and `/`), which a form carries without escapes.
    static std::string pack(const BattleRecord& record);
    // The reverse; refuses what is not that base64, does not inflate, or inflates past kMaxBytes.
    static Parsed unpack(std::string_view packed);

    static const char* kindName(BattleRecord::InputKind kind);
    static std::string hex64(std::uint64_t value);
};
