#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "progress/PlayerDataFile.h"

// The save record as JSON and back. Every field of the record keeps its name; cards and daily
// missions are arrays of objects:
//   "specialSkillInfos": [{"type": 1, "value": 0, "mani": 1, "useCurMani": 0}, ...]
//   "dailyMissions": [{"sceneId": 1, "missions": [{"done": false, "missionId": 101,
//                                                  "kills": [0, 0, 0]}, ...]}, ...]
// "format" (kind and version) is informational: a written file is always the current version.
class SaveFileJson {
public:
    // The parsed file; "dailyMissions" is null for files older than version 4, which carry none.
    static nlohmann::ordered_json toJson(const PlayerDataFile::Parsed& parsed);

    // Fills `record` and `missions` from `json`. Fields that are absent keep the values already in
    // `record` (a new player's when default-built); missing "dailyMissions" means no chains.
    // False, with `error` naming the field, on an unknown field, a wrong type, a number out of
    // range or an array of the wrong length.
    static bool fromJson(const nlohmann::ordered_json& json, PlayerDataNode& record,
                         DailyMissionMap& missions, std::string& error);
};
