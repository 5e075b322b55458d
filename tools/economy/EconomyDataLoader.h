#pragma once

#include <string>

#include "economy/EconomyData.h"

// Loads the economy's numbers through the game's own loaders (CsvUtil, GameConfigLoad,
// BattleConfigLoad, GameSettingInfo, DeadProTableLoader) from a content folder holding "config/":
// either the plain sources (assets/) or a built package, whose files are descrambled with the key.
class EconomyDataLoader {
public:
    // Makes `folder` the only search path; with `scrambled` the resource key (or `key`, when not
    // empty) descrambles every file read from it.
    static void useFolder(const std::string& folder, bool scrambled, const std::string& key = "");
    // Reads every table the economy depends on from the current search paths, with the measured
    // hits of every bullet pattern.
    static EconomyData load();
    // The hit share and blast extras per bullet pattern the simulation measures in the real battle
    // (`simulate`, its "bullets by weapon cost" lines).
    static std::map<int, PatternHits> measuredHits();
    // The crowd factor per level range, measured the same way at a level of each range.
    static std::map<int, float> measuredCrowd();
};
