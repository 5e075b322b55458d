#pragma once

// The records that the rows of the configuration tables under "config/" become. Every record is a
// plain value; which column fills which field is listed in ConfigColumns.h. Loaders: GameConfigLoad
// (process-wide tables) and BattleConfigLoad (the tables of one battle scene).

#include <string>
#include <vector>

// "config/missionconfig.csv": one mission of a ring.
struct MissionTemplate {
    int id = 0;
    int ring = 0;       // the key of GameConfigLoad's mission map
    int timeLimit = 0;  // seconds
    int base = 0;
    float coinFactor = 0;
    float scale = 0;
    int targetType[3] = {0, 0, 0};   // zombie types
    int targetCount[3] = {0, 0, 0};  // kills needed
};

// "config/levelconfig.csv".
struct Level {
    int level = 0;
    int experience = 0;
    int coinReward = 0;
    int crystalReward = 0;
};

// "config/luckywheelconfig.csv" and "config/luckywheelconfig3.csv".
struct LuckyWheelOptionInfo {
    int id = 0;
    int optionType = 0;
    int value = 0;
    int weight = 0;  // percent
    std::string picture;
};

// "config/luckywheelconfig2.csv": two settings (the file has no header row).
struct LuckyWheelConfigInfo {
    int freeSpins = 0;
    int crystalPriceStep = 0;
};

// "config/weaponmaniconfig.csv".
struct WeaponManiInfo {
    int key = 0;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    int sceneId = 0;
};

// "config/thiefcryconfig.csv": the thief's crystal payout by CurrentMani x weapon cost.
struct Theif_Cry {
    int key = 0;
    int minCrystals = 0;
    int maxCrystals = 0;
    int crystalPieces = 0;
};

// "config/senceconfig.csv": one row per scene, in scene order.
struct SenceInfo {
    int sceneId = 0;
    std::string name;
    int maniNeeded = 0;   // weapon multiplier needed to unlock
    int levelNeeded = 0;  // player level needed
    int crystalPrice = 0;
    int unlockCoins = 0;  // coins given on unlocking
    float rewardFactor = 0;
    float extra = 0;
};

// "config/weaponunlockconfig.csv": rows in unlock order.
struct ManiUnlockInfo {
    int mani = 0;  // the multiplier the step unlocks
    int plantType = 0;
    int levelNeeded = 0;
    int crystalPrice = 0;
};

// "config/zombiequeueposconfig.csv": one zombie of a sub-queue.
struct ZombieQueueConfig {
    int subQueueId = 0;
    int zombieType = 0;
    float x = 0;
    float y = 0;
    int value4 = 0;
    float move[4] = {0, 0, 0, 0};  // handed to the zombie
    int releaseFlag = 0;
};

// "config/specialskilldeadpro.csv": the air strike's kill probability per zombie type for one
// multiplier. deadPro[t] is zombie type t; one value per column of row 0 after the key.
struct SpecialSkillDeadPro {
    int mani = 0;
    std::vector<float> deadPro;
};

// "config/weaponbulletconfig.csv".
struct WeaponBullet {
    int cost = 0;  // coins per shot at multiplier 1; the row's key
    int plantType = 0;
    int bulletPattern = 0;
    float spread = 0;
    float bulletScale = 0;
};

// "config/maniforsence.csv": a multiplier offered in a scene.
struct SenceMani {
    int sceneId = 0;
    int mani = 0;
};

// "config/maniandweaponforlevel.csv".
struct UnlockConfig {
    int level = 0;
    int minMani = 0;
    int maxMani = 0;
    int minWeaponCost = 0;
    int maxWeaponCost = 0;
    int weaponNotice = 0;
    int sceneUnlock = 0;
    int maniNotice = 0;
};

// "config/bulletconfig.csv".
struct BulletConfig {
    int cost = 0;  // matched against the weapon's cost
    int value1 = 0;
    float value2 = 0;
    int weight = 0;  // percent
    float K = 0;
    float speed = 0;
    float value6 = 0;
    float blastHeight = 0;
    float blastWidth = 0;
};

// "config/deaproandrewardconfig.csv".
struct DeadProAndRewardInfo {
    int minLevel = 0;
    int maxLevel = 0;
    int zombieType = 0;
    float rewardFactor = 0;
    float deadPro = 0;  // base kill probability
};

// Battle-scene tables ------------------------------------------------------------------------------

// "config/unclebird4config.csv": leader type, four escort types, position, spacings a and b.
struct UncleBird4ZombieInfo {
    int types[5] = {0, 0, 0, 0, 0};
    float x = 0;
    float y = 0;
    float spaceA = 0;
    float spaceB = 0;
    int direction = 0;
};

// "config/unclebird3config.csv": as the four-escort layout with one escort less.
struct UncleBird3ZombieInfo {
    int types[4] = {0, 0, 0, 0};
    float x = 0;
    float y = 0;
    float spaceA = 0;
    float spaceB = 0;
    int direction = 0;
};

// "config/unclebird2config.csv": with two escorts less.
struct UncleBird2ZombieInfo {
    int types[3] = {0, 0, 0};
    float x = 0;
    float y = 0;
    float spaceA = 0;
    float spaceB = 0;
    int direction = 0;
};

// "config/zombieconfig.csv".
struct ZombieConfigInfo {
    int zombieType = 0;
    float speed = 0;
    float aniamateSpeed = 0;
    float golds = 0;
    int bossFlag = 0;
    float deadPro = 0;  // kill factor
    int cointsCount = 0;
    int cryStall = 0;  // crystal kind
    int cryStallCount = 0;
    int coinSizeType = 0;
    float scale = 0;
    int rewardBoxKind = 0;
    int rewardBoxThreshold = 0;
    int dropCardType = 0;
    float dropCardChance = 0;
};

// "config/zombiebirthpro.csv": row k is scene k; weights[t - 1] is the weight of zombie type t.
using BirthPro = std::vector<float>;

// "config/zombiebirthpos.csv".
struct ZombiePos {
    int id = 0;
    float x = 0;
    float y = 0;
    int value3 = 0;
    int weight = 0;  // percent
    int direction = 0;
};

// "config/crystallspellconfig.csv".
struct CrySpellConfig {
    int spellType = 0;
    float duration = 0;  // seconds
    int crystals = 0;
    int multiple = 0;    // fast shoot: bullets per position; hundred-fold: the multiplier
    float coolDown = 0;  // seconds
};

// "config/weaponconfig.csv".
struct Weapon_Config_Info {
    int weaponType = 0;
    int value2 = 0;
    float value3 = 0;
    float value4 = 0;
    float autoShootInterval = 0;  // seconds between the auto-shoot skill's shots
    float value6 = 0;
    float value7 = 0;
};

// One row of "config/bossconfig.csv" as read, before the loader keeps the scene's rows as bosses.
struct BossRow {
    int sceneId = 0;
    int zombieType = 0;
    int lowest = 0;   // seconds
    int highest = 0;  // seconds
    int kind = 0;     // 0: regular boss, else a random-boss candidate
};

// "config/bossconfig.csv" rows of kind 0: a boss that comes back at drawn intervals.
struct RegularZombie {
    int zombieType = 0;
    int lowest = 0;
    int highest = 0;
    int interval = 0;  // the first interval, drawn once when loaded
};

// "config/bossconfig.csv" rows of a non-zero kind: a candidate of the scene's random boss.
struct RandomZombie {
    int zombieType = 0;
};

// "config/zombiequeueconfig.csv".
struct ZombieQueueGroupConfig {
    int queueId = 0;
    int subQueueId = 0;
    float interval = 60.0f;  // seconds
    float releaseMode = 0;
};

// "config/zombiequeueinsence.csv".
struct ZombieQueueInSenceConfig {
    int sceneId = 0;
    int queueId = 0;
};

// "config/achievementconfig.csv": one achievement. `kind` names what it counts (AchievementKind:
// 1 catches of zombie type `param`, 2 bosses caught, 3 the biggest single catch in coins, 4 coins won
// in one battle, 5 the level, 6 scenes unlocked, 7 login days in a row, 8 mini games won, 9 skills
// used); reaching `target` of it lets the player claim `coins` and `crystals`. `picture` is a sprite
// frame, `text` the string whose %d is the target.
struct AchievementInfo {
    int id = 0;
    int kind = 0;
    int param = 0;
    int target = 0;
    int coins = 0;
    int crystals = 0;
    std::string picture;
    int text = 0;
};
