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
    // Reads every table the economy depends on from the current search paths.
    static EconomyData load();
};
