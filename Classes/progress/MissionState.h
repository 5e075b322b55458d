#pragma once

#include <cstdint>
#include <map>
#include <vector>

// Targets of one mission.
inline constexpr int kMissionTargetCount = 3;
// Missions in one scene's chain (one per ring of the mission table).
inline constexpr int kMissionChainLength = 15;

// One slot of a scene's mission chain. Only done, missionId and killCount are saved; the reward and
// the kill flags are worked out again when the mission is taken up.
struct MissionState {
    bool isDone = false;
    uint32_t missionId = 0;
    uint32_t reward = 0;
    uint32_t killCount[kMissionTargetCount] = {0, 0, 0};
    // Set when a target's count rose since the mission panel last looked.
    uint8_t killFlag[kMissionTargetCount] = {0, 0, 0};

    bool operator==(const MissionState&) const = default;
};

// Scene id to the scene's chain, in ascending scene id (the order of the save file).
using DailyMissionMap = std::map<uint32_t, std::vector<MissionState>>;
