#pragma once

#include <string>
#include <vector>

// Every table file under "config/" the game reads, named once: its file, the record one row
// becomes, and the loader that reads it. The loaders take their file names from here, and the CSV
// fuzzer and the table tests walk the whole list, so a table added here is fuzzed and checked
// without further lists. Its columns are described in ConfigColumns.h (or DeadProColumns.h for the
// kill-odds engine's tables). Adding a table: one row here, its record (ConfigRecords.h, or the
// records header of the module that owns it), its column description and one load of it in the
// loader named here.
struct TableInfo {
    const char* file;
    const char* record;  // what one data row becomes
    const char* loader;  // who reads it
    bool headerRow;      // row 0 names the columns (every table but the lucky-wheel settings)
};

namespace tables {
// Read once per process by GameConfigLoad.
inline constexpr TableInfo kMissions{"config/missionconfig.csv", "MissionTemplate", "GameConfigLoad", true};
inline constexpr TableInfo kLevels{"config/levelconfig.csv", "Level", "GameConfigLoad", true};
inline constexpr TableInfo kLuckyWheel{"config/luckywheelconfig.csv", "LuckyWheelOptionInfo",
                                       "GameConfigLoad", true};
inline constexpr TableInfo kLuckyWheelSettings{"config/luckywheelconfig2.csv", "LuckyWheelConfigInfo",
                                               "GameConfigLoad", false};
inline constexpr TableInfo kLuckyWheelUpgrades{"config/luckywheelconfig3.csv", "LuckyWheelOptionInfo",
                                               "GameConfigLoad", true};
inline constexpr TableInfo kWeaponMani{"config/weaponmaniconfig.csv", "WeaponManiInfo", "GameConfigLoad",
                                       true};
inline constexpr TableInfo kThiefCrystals{"config/thiefcryconfig.csv", "Theif_Cry", "GameConfigLoad", true};
inline constexpr TableInfo kScenes{"config/senceconfig.csv", "SenceInfo", "GameConfigLoad", true};
inline constexpr TableInfo kManiUnlocks{"config/weaponunlockconfig.csv", "ManiUnlockInfo", "GameConfigLoad",
                                        true};
inline constexpr TableInfo kQueuePositions{"config/zombiequeueposconfig.csv", "ZombieQueueConfig",
                                           "GameConfigLoad", true};
inline constexpr TableInfo kSpecialSkillOdds{"config/specialskilldeadpro.csv", "SpecialSkillDeadPro",
                                             "GameConfigLoad", true};
inline constexpr TableInfo kWeaponBullets{"config/weaponbulletconfig.csv", "WeaponBullet", "GameConfigLoad",
                                          true};
inline constexpr TableInfo kSceneMani{"config/maniforsence.csv", "SenceMani", "GameConfigLoad", true};
inline constexpr TableInfo kLevelUnlocks{"config/maniandweaponforlevel.csv", "UnlockConfig", "GameConfigLoad",
                                         true};
inline constexpr TableInfo kBullets{"config/bulletconfig.csv", "BulletConfig", "GameConfigLoad", true};
inline constexpr TableInfo kOddsAndRewards{"config/deaproandrewardconfig.csv", "DeadProAndRewardInfo",
                                           "GameConfigLoad", true};

// Read each time a battle is built by BattleConfigLoad.
inline constexpr TableInfo kUncleBird4{"config/unclebird4config.csv", "UncleBird4ZombieInfo",
                                       "BattleConfigLoad", true};
inline constexpr TableInfo kUncleBird3{"config/unclebird3config.csv", "UncleBird3ZombieInfo",
                                       "BattleConfigLoad", true};
inline constexpr TableInfo kUncleBird2{"config/unclebird2config.csv", "UncleBird2ZombieInfo",
                                       "BattleConfigLoad", true};
inline constexpr TableInfo kZombies{"config/zombieconfig.csv", "ZombieConfigInfo", "BattleConfigLoad", true};
inline constexpr TableInfo kBirthWeights{"config/zombiebirthpro.csv", "BirthPro", "BattleConfigLoad", true};
inline constexpr TableInfo kBirthPositions{"config/zombiebirthpos.csv", "ZombiePos", "BattleConfigLoad",
                                           true};
inline constexpr TableInfo kCrystalSpells{"config/crystallspellconfig.csv", "CrySpellConfig",
                                          "BattleConfigLoad", true};
inline constexpr TableInfo kWeapons{"config/weaponconfig.csv", "Weapon_Config_Info", "BattleConfigLoad",
                                    true};
inline constexpr TableInfo kBosses{"config/bossconfig.csv", "RegularZombie / RandomZombie",
                                   "BattleConfigLoad", true};
inline constexpr TableInfo kQueueGroups{"config/zombiequeueconfig.csv", "ZombieQueueGroupConfig",
                                        "BattleConfigLoad", true};
inline constexpr TableInfo kQueuesInScene{"config/zombiequeueinsence.csv", "ZombieQueueInSenceConfig",
                                          "BattleConfigLoad", true};

// Read by the kill-odds engine's DeadProTableLoader.
inline constexpr TableInfo kOddsControl{"config/deadprocontrol.csv", "DeadProBuffInfo / OffLineBuffInfo",
                                        "DeadProTableLoader", true};
inline constexpr TableInfo kOddsConfig{"config/deadproconfig.csv", "DeadProTables scalars",
                                       "DeadProTableLoader", true};
inline constexpr TableInfo kOddsBuffs{"config/deadprobuffconfig.csv", "DeadProControlBuffInfo",
                                      "DeadProTableLoader", true};
inline constexpr TableInfo kOddsRules1{"config/DeadProAI.csv", "DeadProAIInfo", "DeadProTableLoader", true};
inline constexpr TableInfo kOddsRules2{"config/DeadProAI2.csv", "DeadProAIInfo", "DeadProTableLoader", true};
inline constexpr TableInfo kOddsRules3{"config/DeadProAI3.csv", "DeadProAI3Info", "DeadProTableLoader", true};
inline constexpr TableInfo kOddsRestraints{"config/astringeconfig.csv", "AstringeBuffInfo",
                                           "DeadProTableLoader", true};
inline constexpr TableInfo kOddsDecreases{"config/incomingdecreaseconfig.csv", "IncomingDecreaseInfo",
                                          "DeadProTableLoader", true};

// The achievements behind the battle's trophy, read by GameConfigLoad.
inline constexpr TableInfo kAchievements{"config/achievementconfig.csv", "AchievementInfo", "GameConfigLoad",
                                         true};
// The 46 game settings, setting n in row n.
inline constexpr TableInfo kGameSettings{"config/GameSetting.csv", "GameSettingInfo", "GameSettingInfo",
                                         true};
}  // namespace tables

class TableRegistry {
public:
    // Every table above; new ones are added at the end.
    static const std::vector<TableInfo>& all();
    // The table of `file`, or null.
    static const TableInfo* find(const std::string& file);
};
