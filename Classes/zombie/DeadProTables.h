#pragma once

#include <vector>

#include "data/ConfigRecords.h"
#include "data/TableCheck.h"
#include "zombie/DeadProRecords.h"

// Everything the kill-odds engine reads from the table files, as loaded (rule state not yet
// restored). DeadProTableLoader fills it from "config/"; tests and tools may build one by hand.
struct DeadProTables {
    int fireTimes = 0;
    int flushTimes = 0;
    DeadProBuffInfo buffInfo[3];  // "config/deadprocontrol.csv" rows 1 to 3
    OffLineBuffInfo offLine;
    SpecialBuffInfo special;

    std::vector<DeadProControlBuffInfo> buffs;  // bonus rows; buffType k names buffs[k - 1]
    std::vector<DeadProAIInfo> rules1;
    std::vector<DeadProAIInfo> rules2;
    std::vector<DeadProAI3Info> rules3;
    std::vector<AstringeBuffInfo> restraints;
    std::vector<IncomingDecreaseInfo> decreases;

    // Rows of the configuration loader's tables.
    std::vector<DeadProAndRewardInfo> rewards;
    std::vector<SpecialSkillDeadPro> specialSkill;

    // What the loader's check found wrong with the tables above; empty when they all passed.
    std::vector<TableProblem> problems;
};
