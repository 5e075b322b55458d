#pragma once

#include <string>

#include "data/TableRegistry.h"
#include "zombie/DeadProTables.h"

class CsvUtil;
class GameConfigLoad;

// Reads the kill-odds engine's tables through the game's CSV reader: "config/deadprocontrol.csv",
// "config/deadproconfig.csv", "config/deadprobuffconfig.csv", the three rule lists
// "config/DeadProAI.csv", "config/DeadProAI2.csv", "config/DeadProAI3.csv",
// "config/astringeconfig.csv" and "config/incomingdecreaseconfig.csv", plus the reward and
// special-skill rows of the configuration loader. Row 0 of every file is a header. A missing file
// gives empty lists and zero values.
class DeadProTableLoader {
public:
    static constexpr const char* kControlFile = tables::kOddsControl.file;
    static constexpr const char* kConfigFile = tables::kOddsConfig.file;
    static constexpr const char* kBuffFile = tables::kOddsBuffs.file;
    static constexpr const char* kRules1File = tables::kOddsRules1.file;
    static constexpr const char* kRules2File = tables::kOddsRules2.file;
    static constexpr const char* kRules3File = tables::kOddsRules3.file;
    static constexpr const char* kRestraintFile = tables::kOddsRestraints.file;
    static constexpr const char* kDecreaseFile = tables::kOddsDecreases.file;

    // Reads every table as DeadProColumns.h describes it and checks them; the faults found are in
    // the result's `problems` and the log.
    static DeadProTables load(CsvUtil& csv, const GameConfigLoad& config);

private:
    static void loadScalars(CsvUtil& csv, DeadProTables& tables);
};
