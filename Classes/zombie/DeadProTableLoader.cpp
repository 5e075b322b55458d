#include "zombie/DeadProTableLoader.h"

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
    for (int row = 1; row <= 3; ++row) {
        DeadProBuffInfo& info = tables.buffInfo[row - 1];
        info.firstValue = csv.getInt(row, 1, kControlFile);
        info.duration = csv.getInt(row, 2, kControlFile);
        info.value = csv.getFloat(row, 3, kControlFile);
        info.enabled = csv.getInt(row, 4, kControlFile);
        info.mode = csv.getInt(row, 5, kControlFile);
    }
    OffLineBuffInfo& offLine = tables.offLine;
    offLine.firstValue = csv.getInt(4, 1, kControlFile);
    offLine.duration = csv.getInt(4, 2, kControlFile);
    offLine.value = csv.getFloat(4, 3, kControlFile);
    offLine.enabled = csv.getInt(4, 4, kControlFile);
    offLine.mode = csv.getInt(4, 5, kControlFile);

    tables.fireTimes = csv.getInt(1, 1, kConfigFile);
    tables.flushTimes = csv.getInt(2, 1, kConfigFile);
    offLine.offlineThreshold = csv.getInt(3, 1, kConfigFile);
    // The two whole numbers of this record are read as floats and truncated.
    tables.special.first = static_cast<int>(csv.getFloat(6, 1, kConfigFile));
    tables.special.second = csv.getFloat(4, 1, kConfigFile);
    tables.special.third = csv.getFloat(5, 1, kConfigFile);
    tables.special.fourth = static_cast<int>(csv.getFloat(7, 1, kConfigFile));
}

std::vector<DeadProControlBuffInfo> DeadProTableLoader::loadBuffs(CsvUtil& csv) {
    std::vector<DeadProControlBuffInfo> buffs;
    const int rows = csv.getFileRowColNum(kBuffFile).rows();
    for (int row = 1; row < rows; ++row) {
        DeadProControlBuffInfo buff;
        buff.id = csv.getInt(row, 1, kBuffFile);
        buff.enabled = csv.getInt(row, 2, kBuffFile);
        buff.addValue = csv.getFloat(row, 3, kBuffFile);
        buff.mulValue = csv.getFloat(row, 4, kBuffFile);
        buffs.push_back(buff);
    }
    return buffs;
}

std::vector<DeadProAIInfo> DeadProTableLoader::loadRules(CsvUtil& csv, const std::string& file) {
    std::vector<DeadProAIInfo> rules;
    const int rows = csv.getFileRowColNum(file).rows();
    for (int row = 1; row < rows; ++row) {
        DeadProAIInfo rule;
        rule.period = csv.getInt(row, 1, file);
        rule.payItem = csv.getInt(row, 2, file);
        rule.unusedValue = csv.getInt(row, 3, file);
        rule.incomingItem = csv.getInt(row, 4, file);
        rule.incomingValue = csv.getFloat(row, 5, file);
        rule.buffType = csv.getInt(row, 6, file);
        rule.minDuration = static_cast<float>(csv.getInt(row, 7, file));
        rule.maxDuration = static_cast<float>(csv.getInt(row, 8, file));
        rules.push_back(rule);
    }
    return rules;
}

std::vector<AstringeBuffInfo> DeadProTableLoader::loadRestraints(CsvUtil& csv) {
    std::vector<AstringeBuffInfo> restraints;
    const int rows = csv.getFileRowColNum(kRestraintFile).rows();
    for (int row = 1; row < rows; ++row) {
        AstringeBuffInfo info;
        info.coinStep1 = csv.getInt(row, 0, kRestraintFile);
        info.payThreshold = csv.getInt(row, 1, kRestraintFile);
        info.add1 = csv.getFloat(row, 2, kRestraintFile);
        info.mul1 = csv.getFloat(row, 3, kRestraintFile);
        info.coinStep2 = csv.getInt(row, 4, kRestraintFile);
        info.add2 = csv.getFloat(row, 5, kRestraintFile);
        info.mul2 = csv.getFloat(row, 6, kRestraintFile);
        info.coinStep3 = csv.getInt(row, 7, kRestraintFile);
        info.add3 = csv.getFloat(row, 8, kRestraintFile);
        info.mul3 = csv.getFloat(row, 9, kRestraintFile);
        info.duration = csv.getFloat(row, 10, kRestraintFile);
        restraints.push_back(info);
    }
    return restraints;
}

std::vector<IncomingDecreaseInfo> DeadProTableLoader::loadDecreases(CsvUtil& csv) {
    std::vector<IncomingDecreaseInfo> decreases;
    const int rows = csv.getFileRowColNum(kDecreaseFile).rows();
    for (int row = 1; row < rows; ++row) {
        IncomingDecreaseInfo info;
        info.zombieType = csv.getInt(row, 1, kDecreaseFile);
        info.resetTime = csv.getInt(row, 2, kDecreaseFile);
        info.add0 = csv.getFloat(row, 3, kDecreaseFile);
        info.mul0 = csv.getFloat(row, 4, kDecreaseFile);
        info.minDeadPro = csv.getFloat(row, 5, kDecreaseFile);
        for (int k = 0; k < IncomingDecreaseInfo::kSteps; ++k) {
            info.addK[k] = csv.getFloat(row, 6 + 2 * k, kDecreaseFile);
            info.mulK[k] = csv.getFloat(row, 7 + 2 * k, kDecreaseFile);
        }
        decreases.push_back(info);
    }
    return decreases;
}
