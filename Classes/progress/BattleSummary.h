#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The summary of one finished battle, the report the game sends to the server. Reports wait in the save
// record until the server has answered for them, so a report made offline goes out later, and a
// report sent again after a kill (the server kept it, the game never saved that it did) is stored
// only once: the server keeps one report per account and `id`.
//
// The coins won are split by where they came from; the return in the field is
// (won - wonGift) / spent, as the simulator measures it.
struct BattleSummary {
    std::string id;            // 32 lower-case hex digits, drawn when the battle ends
    uint32_t scene = 0;        // the battle scene, 1 to kMaxSceneCount
    uint32_t level = 0;        // the player's level when the battle ended
    uint32_t shots = 0;        // paid shots
    uint64_t spent = 0;        // coins the shots took
    uint64_t wonDrops = 0;     // coin drops that landed: kills, the lucky wheel, the offline reward
    uint64_t wonLevel = 0;     // level-up rewards
    uint64_t wonGift = 0;      // the low-balance gift
    uint64_t wonMiniGame = 0;  // the scale game's wins
    uint32_t seconds = 0;      // game time spent in the battle
    uint64_t endedAt = 0;      // wall-clock seconds since 1970 when it ended
    std::string version;       // the build's version text
    std::string record;        // an attached record of the battle; empty when none

    // Longest texts a report may hold (the save reader and the server refuse longer ones).
    static constexpr std::size_t kIdLength = 32;
    static constexpr std::size_t kMaxVersionBytes = 32;
    static constexpr std::size_t kMaxRecordBytes = 48 * 1024;

    uint64_t won() const { return wonDrops + wonLevel + wonGift + wonMiniGame; }
};

// The fields of a report in the order the save file stores them, with their JSON names. The
// visitor is called as visitor(name, field) with field a std::string&, uint32_t& or uint64_t&.
template <typename Report, typename Visitor>
void visitBattleSummaryFields(Report& r, Visitor&& visit) {
    visit("id", r.id);
    visit("scene", r.scene);
    visit("level", r.level);
    visit("shots", r.shots);
    visit("spent", r.spent);
    visit("wonDrops", r.wonDrops);
    visit("wonLevel", r.wonLevel);
    visit("wonGift", r.wonGift);
    visit("wonMiniGame", r.wonMiniGame);
    visit("seconds", r.seconds);
    visit("endedAt", r.endedAt);
    visit("version", r.version);
    visit("record", r.record);
}
