#include "data/TableRegistry.h"

const std::vector<TableInfo>& TableRegistry::all() {
    using namespace tables;
    // New tables go at the end: the CSV fuzzer's corpus picks a table by its place in this list.
    static const std::vector<TableInfo> list = {
        kGameSettings,
        kMissions,
        kLevels,
        kLuckyWheel,
        kLuckyWheelSettings,
        kLuckyWheelUpgrades,
        kWeaponMani,
        kThiefCrystals,
        kScenes,
        kManiUnlocks,
        kQueuePositions,
        kSpecialSkillOdds,
        kWeaponBullets,
        kSceneMani,
        kLevelUnlocks,
        kBullets,
        kOddsAndRewards,
        kBosses,
        kCrystalSpells,
        kUncleBird2,
        kUncleBird3,
        kUncleBird4,
        kWeapons,
        kBirthPositions,
        kBirthWeights,
        kZombies,
        kQueueGroups,
        kQueuesInScene,
        kOddsControl,
        kOddsConfig,
        kOddsBuffs,
        kOddsRules1,
        kOddsRules2,
        kOddsRules3,
        kOddsRestraints,
        kOddsDecreases,
        kAchievements,
    };
    return list;
}

// The match is exact, with the "config/" prefix and letter case included: "config/DeadProAI.csv"
// is found, "deadproai.csv" gives null.
const TableInfo* TableRegistry::find(const std::string& file) {
    for (const TableInfo& table : all())
        if (file == table.file) return &table;
    return nullptr;
}
