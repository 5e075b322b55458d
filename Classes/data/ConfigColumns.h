#pragma once

#include <iterator>
#include <type_traits>
#include <vector>

#include "data/ConfigRecords.h"
#include "data/TableColumns.h"

// The columns of every table the configuration loaders read (GameConfigLoad, BattleConfigLoad and
// the game settings), each listed once: column, name, the record field it fills and the values it
// accepts, with the data rows the table must have. The loaders read rows through these lists, the
// table checks and the column test walk them, and the column table of assets/README.md is generated
// from them (tests/tables/TableDocumentationTest.cpp compares it, and rewrites it when run with
// ZOMBIES_WRITE_TABLE_DOC=1). The game settings are described in GameSettingInfo.cpp, the kill-odds
// engine's tables beside their records (DeadProColumns.h).

namespace columns {

inline constexpr int kZombieTypeCount = 29;
inline constexpr int kSceneCount = 12;
inline constexpr int kLevelCount = 80;
inline constexpr int kManiStepCount = 10;  // the multiplier ladder 1, 2, 5, ... 1000
inline constexpr CellRange kZombieType{1, kZombieTypeCount};
inline constexpr CellRange kZombieTypeOrNone{0, kZombieTypeCount};
inline constexpr CellRange kScene{1, kSceneCount};
inline constexpr CellRange kPercent{0, 100};
inline constexpr CellRange kFlag{0, 1};
inline constexpr CellRange kCount{0, kAnyWhole};
inline constexpr CellRange kMani{1, 1000};
inline constexpr CellRange kWeaponCost{1, 500};
inline constexpr CellRange kPlant{1, 6};
inline constexpr CellRange kLevel{1, 999};
inline constexpr CellRange kSeconds{0, 86400};
inline constexpr CellRange kProbability{0, 1};
inline constexpr CellRange kScreenX{-2048, 4096};  // birth points lie off both edges
inline constexpr CellRange kScreenY{-1024, 2048};
inline constexpr CellRange kSpacing{0, 1024};
inline constexpr CellRange kAny{-kAnyWhole, kAnyWhole};

// Process-wide tables (GameConfigLoad) --------------------------------------------------------------

inline constexpr TableColumns<MissionTemplate> kMissions{
    tables::kMissions, TableLayout::Records, {60, 60}, 0, [](MissionTemplate& r, ColumnVisitor& v) {
        v(0, "id", r.id, {1, kAnyWhole});
        v(1, "ring", r.ring, {1, 15});
        v(2, "timeLimit", r.timeLimit, {1, 3600});
        v(3, "base", r.base, kCount);
        v(4, "coinFactor", r.coinFactor, {0, 10});
        v(5, "scale", r.scale, {0.01, 100});
        // A target of count 0 is unused and may name type 0.
        v(6, "target1Type", r.targetType[0], kZombieTypeOrNone);
        v(7, "target1Count", r.targetCount[0], kCount);
        v(8, "target2Type", r.targetType[1], kZombieTypeOrNone);
        v(9, "target2Count", r.targetCount[1], kCount);
        v(10, "target3Type", r.targetType[2], kZombieTypeOrNone);
        v(11, "target3Count", r.targetCount[2], kCount);
    }};

inline constexpr TableColumns<Level> kLevels{
    tables::kLevels, TableLayout::Records, {kLevelCount, kLevelCount}, 0, [](Level& r, ColumnVisitor& v) {
        v(0, "level", r.level, {1, kLevelCount});
        v(1, "experience", r.experience, {1, kAnyWhole});
        v(2, "coinReward", r.coinReward, kCount);
        v(3, "crystalReward", r.crystalReward, kCount);
    }};

inline void wheelOptionColumns(LuckyWheelOptionInfo& r, ColumnVisitor& v) {
    v(0, "id", r.id, {1, kAnyWhole});
    v(1, "optionType", r.optionType, {0, 100});
    v(2, "value", r.value, kCount);
    v(3, "picture", r.picture);
    v(4, "weight", r.weight, kPercent);
}
inline constexpr TableColumns<LuckyWheelOptionInfo> kLuckyWheel{
    tables::kLuckyWheel, TableLayout::Records, {12, 12}, 0, wheelOptionColumns};
inline constexpr TableColumns<LuckyWheelConfigInfo> kLuckyWheelSettings{
    tables::kLuckyWheelSettings,
    TableLayout::Settings,
    {2, 2},
    0,
    [](LuckyWheelConfigInfo& r, ColumnVisitor& v) {
        v(0, "freeSpins", r.freeSpins, {0, 100});
        v(1, "crystalPriceStep", r.crystalPriceStep, {0, 10000});
    }};
inline constexpr TableColumns<LuckyWheelOptionInfo> kLuckyWheelUpgrades{
    tables::kLuckyWheelUpgrades, TableLayout::Records, {5, 5}, 0, wheelOptionColumns};

inline constexpr TableColumns<WeaponManiInfo> kWeaponMani{tables::kWeaponMani,
                                                          TableLayout::Records,
                                                          {kSceneCount, INT_MAX},
                                                          0,
                                                          [](WeaponManiInfo& r, ColumnVisitor& v) {
                                                              v(0, "key", r.key, {1, kAnyWhole});
                                                              v(1, "value1", r.value1, kAny);
                                                              v(2, "value2", r.value2, kAny);
                                                              v(3, "value3", r.value3, kAny);
                                                              v(4, "sceneId", r.sceneId, kScene);
                                                          }};

inline constexpr TableColumns<Theif_Cry> kThiefCrystals{tables::kThiefCrystals,
                                                        TableLayout::Records,
                                                        {kManiStepCount, INT_MAX},
                                                        0,
                                                        [](Theif_Cry& r, ColumnVisitor& v) {
                                                            v(0, "key", r.key, {1, kAnyWhole});
                                                            v(1, "minCrystals", r.minCrystals, kCount);
                                                            v(2, "maxCrystals", r.maxCrystals, kCount);
                                                            v(3, "crystalPieces", r.crystalPieces, {1, 100});
                                                        }};

inline constexpr TableColumns<SenceInfo> kScenes{
    tables::kScenes, TableLayout::Records, {kSceneCount, kSceneCount}, 0, [](SenceInfo& r, ColumnVisitor& v) {
        v(0, "sceneId", r.sceneId, kScene);
        v(1, "name", r.name);
        v(2, "maniNeeded", r.maniNeeded, kMani);
        v(3, "levelNeeded", r.levelNeeded, kLevel);
        v(4, "crystalPrice", r.crystalPrice, kCount);
        v(5, "unlockCoins", r.unlockCoins, kCount);
        v(6, "rewardFactor", r.rewardFactor, {0, 100});
        v(7, "extra", r.extra, kAny);
    }};

inline constexpr TableColumns<ManiUnlockInfo> kManiUnlocks{tables::kManiUnlocks,
                                                           TableLayout::Records,
                                                           {kManiStepCount, kManiStepCount},
                                                           0,
                                                           [](ManiUnlockInfo& r, ColumnVisitor& v) {
                                                               v(0, "mani", r.mani, kMani);
                                                               v(1, "plantType", r.plantType, kPlant);
                                                               v(2, "levelNeeded", r.levelNeeded, kLevel);
                                                               v(3, "crystalPrice", r.crystalPrice, kCount);
                                                           }};

inline constexpr TableColumns<ZombieQueueConfig> kQueuePositions{
    tables::kQueuePositions,
    TableLayout::Records,
    {1, INT_MAX},
    0,
    [](ZombieQueueConfig& r, ColumnVisitor& v) {
        v(0, "subQueueId", r.subQueueId, {1, kAnyWhole});
        v(1, "zombieType", r.zombieType, kZombieType);
        v(2, "x", r.x, kScreenX);
        v(3, "y", r.y, kScreenY);
        v(4, "value4", r.value4, kAny);
        v(5, "move1", r.move[0], kAny);
        v(6, "move2", r.move[1], kAny);
        v(7, "move3", r.move[2], kAny);
        v(8, "move4", r.move[3], kAny);
        v(9, "releaseFlag", r.releaseFlag, kFlag);
    }};

// Column t + 1 holds zombie type t, from type 0 (no zombie) to the last type.
inline constexpr TableColumns<SpecialSkillDeadPro> kSpecialSkillOdds{
    tables::kSpecialSkillOdds,
    TableLayout::Records,
    {kManiStepCount, kManiStepCount},
    1 + 1 + kZombieTypeCount,
    [](SpecialSkillDeadPro& r, ColumnVisitor& v) {
        v(0, "mani", r.mani, kMani);
        v.repeated(1, "deadPro", r.deadPro, kProbability);
    }};

inline constexpr TableColumns<WeaponBullet> kWeaponBullets{
    tables::kWeaponBullets, TableLayout::Records, {7, 7}, 0, [](WeaponBullet& r, ColumnVisitor& v) {
        v(0, "cost", r.cost, kWeaponCost);
        v(1, "plantType", r.plantType, kPlant);
        v(2, "bulletPattern", r.bulletPattern, {0, 100});
        v(3, "spread", r.spread, {0, 360});
        v(4, "bulletScale", r.bulletScale, {0.01, 100});
    }};

inline constexpr TableColumns<SenceMani> kSceneMani{
    tables::kSceneMani, TableLayout::Records, {kSceneCount, INT_MAX}, 0, [](SenceMani& r, ColumnVisitor& v) {
        v(0, "sceneId", r.sceneId, kScene);
        v(1, "mani", r.mani, kMani);
    }};

inline constexpr TableColumns<UnlockConfig> kLevelUnlocks{
    tables::kLevelUnlocks,
    TableLayout::Records,
    {kLevelCount, kLevelCount},
    0,
    [](UnlockConfig& r, ColumnVisitor& v) {
        v(0, "level", r.level, {1, kLevelCount});
        v(1, "minMani", r.minMani, kMani);
        v(2, "maxMani", r.maxMani, kMani);
        v(3, "minWeaponCost", r.minWeaponCost, kWeaponCost);
        v(4, "maxWeaponCost", r.maxWeaponCost, kWeaponCost);
        v(5, "weaponNotice", r.weaponNotice, kFlag);
        v(6, "sceneUnlock", r.sceneUnlock, {0, kSceneCount});
        v(7, "maniNotice", r.maniNotice, kFlag);
    }};

inline constexpr TableColumns<BulletConfig> kBullets{
    tables::kBullets, TableLayout::Records, {7, INT_MAX}, 0, [](BulletConfig& r, ColumnVisitor& v) {
        v(0, "cost", r.cost, kWeaponCost);
        v(1, "value1", r.value1, kAny);
        v(2, "value2", r.value2, kAny);
        v(3, "weight", r.weight, kPercent);
        v(4, "K", r.K, {0, 100});
        v(5, "speed", r.speed, {1, 100000});
        v(6, "value6", r.value6, kAny);
        v(7, "blastHeight", r.blastHeight, {0, 4096});
        v(8, "blastWidth", r.blastWidth, {0, 4096});
    }};

// One row per level range and zombie type.
inline constexpr TableColumns<DeadProAndRewardInfo> kOddsAndRewards{
    tables::kOddsAndRewards,
    TableLayout::Records,
    {kZombieTypeCount, INT_MAX},
    0,
    [](DeadProAndRewardInfo& r, ColumnVisitor& v) {
        v(0, "minLevel", r.minLevel, kLevel);
        v(1, "maxLevel", r.maxLevel, kLevel);
        v(2, "zombieType", r.zombieType, kZombieType);
        v(3, "rewardFactor", r.rewardFactor, {0, 100});
        v(4, "deadPro", r.deadPro, kProbability);
    }};

inline constexpr int kAchievementKindCount = 9;
inline constexpr int kMostAchievements = 64;  // the save record keeps a flag of each, by id
inline constexpr TableColumns<AchievementInfo> kAchievements{
    tables::kAchievements,
    TableLayout::Records,
    {1, kMostAchievements},
    0,
    [](AchievementInfo& r, ColumnVisitor& v) {
        v(0, "id", r.id, {1, kMostAchievements});
        v(1, "kind", r.kind, {1, kAchievementKindCount});
        // The zombie type of a catch count (kind 1); 0 for the other kinds.
        v(2, "param", r.param, kZombieTypeOrNone);
        v(3, "target", r.target, {1, kAnyWhole});
        v(4, "coins", r.coins, {0, 100000});
        v(5, "crystals", r.crystals, {0, 1000});
        v(6, "picture", r.picture);
        v(7, "text", r.text, {1, 9999});
    }};

// Battle tables (BattleConfigLoad) ------------------------------------------------------------------

inline constexpr CellRange kDirection{0, 1};

// The formation tables share one layout: the leader's and each escort's zombie type, then where the
// formation enters, the spacing of its members and its direction.
inline constexpr const char* kFormationTypeNames[] = {"leaderType", "escort1Type", "escort2Type",
                                                      "escort3Type", "escort4Type"};
template <typename Formation>
void formationColumns(Formation& r, ColumnVisitor& v) {
    constexpr int kMembers = static_cast<int>(std::extent_v<decltype(Formation::types)>);
    static_assert(kMembers <= static_cast<int>(std::size(kFormationTypeNames)));
    for (int k = 0; k < kMembers; ++k) v(k, kFormationTypeNames[k], r.types[k], kZombieType);
    v(kMembers, "x", r.x, kScreenX);
    v(kMembers + 1, "y", r.y, kScreenY);
    v(kMembers + 2, "spaceA", r.spaceA, kSpacing);
    v(kMembers + 3, "spaceB", r.spaceB, kSpacing);
    v(kMembers + 4, "direction", r.direction, kDirection);
}
inline constexpr TableColumns<UncleBird4ZombieInfo> kUncleBird4{
    tables::kUncleBird4, TableLayout::Records, {1, INT_MAX}, 0, formationColumns<UncleBird4ZombieInfo>};
inline constexpr TableColumns<UncleBird3ZombieInfo> kUncleBird3{
    tables::kUncleBird3, TableLayout::Records, {1, INT_MAX}, 0, formationColumns<UncleBird3ZombieInfo>};
inline constexpr TableColumns<UncleBird2ZombieInfo> kUncleBird2{
    tables::kUncleBird2, TableLayout::Records, {1, INT_MAX}, 0, formationColumns<UncleBird2ZombieInfo>};

// Column 0 numbers the rows and is not read.
inline constexpr TableColumns<ZombieConfigInfo> kZombies{
    tables::kZombies,
    TableLayout::Records,
    {kZombieTypeCount, kZombieTypeCount},
    0,
    [](ZombieConfigInfo& r, ColumnVisitor& v) {
        v(1, "zombieType", r.zombieType, kZombieType);
        v(2, "speed", r.speed, {0.01, 100});
        v(3, "aniamateSpeed", r.aniamateSpeed, {0.01, 100});
        v(4, "golds", r.golds, {0, 1000000});
        v(5, "bossFlag", r.bossFlag, {0, 4});
        v(6, "deadPro", r.deadPro, {0, 100});
        v(7, "cointsCount", r.cointsCount, {0, 100});
        v(8, "cryStall", r.cryStall, {0, 10});
        v(9, "cryStallCount", r.cryStallCount, {0, 100});
        v(10, "coinSizeType", r.coinSizeType, {1, 3});
        v(11, "scale", r.scale, {0.01, 100});
        v(12, "rewardBoxKind", r.rewardBoxKind, {0, 2});
        v(13, "rewardBoxThreshold", r.rewardBoxThreshold, kCount);
        v(14, "dropCardType", r.dropCardType, {0, 10});
        v(15, "dropCardChance", r.dropCardChance, kProbability);
    }};

// Row k is scene k; column t is the weight (percent) of zombie type t.
inline constexpr TableColumns<BirthPro> kBirthWeights{
    tables::kBirthWeights,
    TableLayout::Records,
    {kSceneCount, kSceneCount},
    1 + kZombieTypeCount,
    [](BirthPro& r, ColumnVisitor& v) { v.repeated(1, "weights", r, kPercent); }};

inline constexpr TableColumns<ZombiePos> kBirthPositions{
    tables::kBirthPositions, TableLayout::Records, {1, INT_MAX}, 0, [](ZombiePos& r, ColumnVisitor& v) {
        v(0, "id", r.id, {1, kAnyWhole});
        v(1, "x", r.x, kScreenX);
        v(2, "y", r.y, kScreenY);
        v(3, "value3", r.value3, kAny);
        v(4, "weight", r.weight, kPercent);
        v(5, "direction", r.direction, kDirection);
    }};

// Column 0 numbers the rows and is not read.
inline constexpr TableColumns<CrySpellConfig> kCrystalSpells{
    tables::kCrystalSpells, TableLayout::Records, {5, 5}, 0, [](CrySpellConfig& r, ColumnVisitor& v) {
        v(1, "spellType", r.spellType, {1, 5});
        v(2, "duration", r.duration, kSeconds);
        v(3, "crystals", r.crystals, kCount);
        v(4, "multiple", r.multiple, kCount);
        v(5, "coolDown", r.coolDown, kSeconds);
    }};

// Column 0 numbers the rows and is not read.
inline constexpr TableColumns<Weapon_Config_Info> kWeapons{
    tables::kWeapons, TableLayout::Records, {6, 6}, 0, [](Weapon_Config_Info& r, ColumnVisitor& v) {
        v(1, "weaponType", r.weaponType, kPlant);
        v(2, "value2", r.value2, kAny);
        v(3, "value3", r.value3, kAny);
        v(4, "value4", r.value4, kAny);
        v(5, "autoShootInterval", r.autoShootInterval, {0.01, 60});
        v(6, "value6", r.value6, kAny);
        v(7, "value7", r.value7, kAny);
    }};

// Kind 0: the scene's regular boss; any other kind: a candidate of its random boss.
inline constexpr TableColumns<BossRow> kBosses{
    tables::kBosses, TableLayout::Records, {kSceneCount, INT_MAX}, 0, [](BossRow& r, ColumnVisitor& v) {
        v(0, "sceneId", r.sceneId, kScene);
        v(1, "zombieType", r.zombieType, kZombieType);
        v(2, "lowest", r.lowest, kSeconds);
        v(3, "highest", r.highest, kSeconds);
        v(4, "kind", r.kind, {0, 1});
    }};

inline constexpr TableColumns<ZombieQueueGroupConfig> kQueueGroups{
    tables::kQueueGroups,
    TableLayout::Records,
    {1, INT_MAX},
    0,
    [](ZombieQueueGroupConfig& r, ColumnVisitor& v) {
        v(0, "queueId", r.queueId, {1, kAnyWhole});
        v(1, "subQueueId", r.subQueueId, {1, kAnyWhole});
        v(2, "interval", r.interval, kSeconds);
        v(3, "releaseMode", r.releaseMode, kAny);
    }};

inline constexpr TableColumns<ZombieQueueInSenceConfig> kQueuesInScene{
    tables::kQueuesInScene,
    TableLayout::Records,
    {kSceneCount, INT_MAX},
    0,
    [](ZombieQueueInSenceConfig& r, ColumnVisitor& v) {
        v(0, "sceneId", r.sceneId, kScene);
        v(1, "queueId", r.queueId, {1, kAnyWhole});
    }};

// Every table above, then the game settings (GameSettingInfo), in registry order.
const std::vector<TableSchema>& schemas();

}  // namespace columns
