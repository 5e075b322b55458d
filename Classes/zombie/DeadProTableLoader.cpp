/*
 * Fills one DeadProTables value from the table files and hands it back by value; nothing is kept
 * between calls. Single numbers are picked from fixed rows of two files, while the other six files
 * are read whole, each through CsvRows::load with a lambda that turns one row into one record.
 * Reward and special-skill rows are copied from the configuration object, which therefore has to
 * be loaded beforehand.
 */
#include "zombie/DeadProTableLoader.h"

#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"

DeadProTables DeadProTableLoader::load(CsvUtil& csv, const GameConfigLoad& config) {
    DeadProTables tables;
    loadScalars(csv, tables);
    tables.buffs = loadBuffs(csv);
    tables.rules1 = loadRules(csv, kRules1File);
    tables.restraints = loadRestraints(csv);
    tables.decreases = loadDecreases(csv);
    tables.rules2 = loadRules(csv, kRules2File);
    tables.rules3 = loadRules(csv, kRules3File);
    tables.rewards = config.DeadProAndRewardVec;
    tables.specialSkill = config.SpecialSkillDeadProVec;
    return tables;
}

void DeadProTableLoader::loadScalars(CsvUtil& csv, DeadProTables& tables) {
    const std::string controlFile = kControlFile;
    // DeadProBuffInfo and OffLineBuffInfo are unrelated types that share these five field names,
    // so the generic parameter lets one lambda fill both.
    auto readBuff = [&](int row, auto& info) {
        const CsvRows c(controlFile, row, csv);
        info.firstValue = c.i(1);
        info.duration = c.i(2);
        info.value = c.f(3);
        info.enabled = c.i(4);
        info.mode = c.i(5);
    };
    for (int row = 1; row <= 3; ++row) readBuff(row, tables.buffInfo[row - 1]);
    // Row 4 leaves offlineThreshold at 0; it comes from row 3 of the other file further down.
    readBuff(4, tables.offLine);

    const std::string configFile = kConfigFile;
    auto cell = [&](int row) { return CsvRows(configFile, row, csv); };
    tables.fireTimes = cell(1).i(1);
    tables.flushTimes = cell(2).i(1);
    tables.offLine.offlineThreshold = cell(3).i(1);
    // The two whole numbers of this record are read as floats and truncated.
    tables.special.first = static_cast<int>(cell(6).f(1));
    tables.special.second = cell(4).f(1);
    tables.special.third = cell(5).f(1);
    tables.special.fourth = static_cast<int>(cell(7).f(1));
}

std::vector<DeadProControlBuffInfo> DeadProTableLoader::loadBuffs(CsvUtil& csv) {
    return CsvRows::load<DeadProControlBuffInfo>(csv, kBuffFile, [](const CsvRows& c) {
        DeadProControlBuffInfo buff;
        buff.id = c.i(1);
        buff.enabled = c.i(2);
        buff.addValue = c.f(3);
        buff.mulValue = c.f(4);
        return buff;
    });
}

// Serves all three rule lists, as their files share one column layout. Only the configured fields
// are set: active, armed, elapsed, remaining and the other running state keep their zero or false
// defaults.
std::vector<DeadProAIInfo> DeadProTableLoader::loadRules(CsvUtil& csv, const std::string& file) {
    return CsvRows::load<DeadProAIInfo>(csv, file, [](const CsvRows& c) {
        DeadProAIInfo rule;
        rule.period = c.i(1);
        rule.payItem = c.i(2);
        rule.unusedValue = c.i(3);
        rule.incomingItem = c.i(4);
        rule.incomingValue = c.f(5);
        rule.buffType = c.i(6);
        rule.minDuration = static_cast<float>(c.i(7));
        rule.maxDuration = static_cast<float>(c.i(8));
        return rule;
    });
}

// Columns start at 0 here, while the other tables start at 1, so indexes can't be carried over
// between the loaders.
std::vector<AstringeBuffInfo> DeadProTableLoader::loadRestraints(CsvUtil& csv) {
    return CsvRows::load<AstringeBuffInfo>(csv, kRestraintFile, [](const CsvRows& c) {
        AstringeBuffInfo info;
        info.coinStep1 = c.i(0);
        info.payThreshold = c.i(1);
        info.add1 = c.f(2);
        info.mul1 = c.f(3);
        info.coinStep2 = c.i(4);
        info.add2 = c.f(5);
        info.mul2 = c.f(6);
        info.coinStep3 = c.i(7);
        info.add3 = c.f(8);
        info.mul3 = c.f(9);
        info.duration = c.f(10);
        return info;
    });
}

std::vector<IncomingDecreaseInfo> DeadProTableLoader::loadDecreases(CsvUtil& csv) {
    return CsvRows::load<IncomingDecreaseInfo>(csv, kDecreaseFile, [](const CsvRows& c) {
        IncomingDecreaseInfo info;
        info.zombieType = c.i(1);
        info.resetTime = c.i(2);
        info.add0 = c.f(3);
        info.mul0 = c.f(4);
        info.minDeadPro = c.f(5);
        // The pairs for K = 1 to 10 lie side by side from column 6 on: k = 0 reads columns 6 and
        // 7, k = 9 reads 24 and 25.
        for (int k = 0; k < IncomingDecreaseInfo::kSteps; ++k) {
            info.addK[k] = c.f(6 + 2 * k);
            info.mulK[k] = c.f(7 + 2 * k);
        }
        return info;
    });
}
