#include "zombie/DeadProTableLoader.h"

#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/TableCheck.h"
#include "zombie/DeadProColumns.h"

const std::vector<TableSchema>& deadprocolumns::schemas() {
    static const std::vector<TableSchema> list = {
        schemaOf(kControl), schemaOf(kConfig), schemaOf(kBuffs),      schemaOf(kRules1),
        schemaOf(kRules2),  schemaOf(kRules3), schemaOf(kRestraints), schemaOf(kDecreases),
    };
    return list;
}

DeadProTables DeadProTableLoader::load(CsvUtil& csv, const GameConfigLoad& config) {
    using namespace deadprocolumns;
    DeadProTables tables;
    loadScalars(csv, tables);
    tables.buffs = CsvRows::load(csv, kBuffs);
    tables.rules1 = CsvRows::load(csv, kRules1);
    tables.restraints = CsvRows::load(csv, kRestraints);
    tables.decreases = CsvRows::load(csv, kDecreases);
    tables.rules2 = CsvRows::load(csv, kRules2);
    tables.rules3 = CsvRows::load(csv, kRules3);
    tables.rewards = config.DeadProAndRewardVec;
    tables.specialSkill = config.SpecialSkillDeadProVec;
    tables.problems = TableCheck::checkAll(schemas(), csv);
    TableCheck::log(tables.problems, "DeadProTableLoader");
    return tables;
}

void DeadProTableLoader::loadScalars(CsvUtil& csv, DeadProTables& tables) {
    using namespace deadprocolumns;
    // Rows 1 to 3 and 4 by their number, however many rows the file has.
    const std::string controlFile = kControlFile;
    for (int row = 1; row <= 3; ++row)
        tables.buffInfo[row - 1] = CsvRows(controlFile, row, csv).read(kControl);
    const DeadProBuffInfo offLine = CsvRows(controlFile, 4, csv).read(kControl);
    tables.offLine.firstValue = offLine.firstValue;
    tables.offLine.duration = offLine.duration;
    tables.offLine.value = offLine.value;
    tables.offLine.enabled = offLine.enabled;
    tables.offLine.mode = offLine.mode;

    const DeadProConfigValues values = CsvRows::settings(csv, kConfig);
    tables.fireTimes = values.fireTimes;
    tables.flushTimes = values.flushTimes;
    tables.offLine.offlineThreshold = values.offlineThreshold;
    tables.special = values.special;
}
