#pragma once

#include <vector>

#include "data/ConfigRecords.h"

class GameSettingInfo;
class GameConfigLoad;

// The tables of one battle scene, loaded each time a battle is built; they belong to that battle.
struct BattleConfigTables {
    // Intervals (whole seconds) drawn from the game settings: formations 2, 3, 4 and the random boss.
    int formationInterval2 = 0;
    int formationInterval3 = 0;
    int formationInterval4 = 0;
    int randomBossInterval = 0;

    std::vector<UncleBird4ZombieInfo> uncleBird4;
    std::vector<UncleBird3ZombieInfo> uncleBird3;
    std::vector<UncleBird2ZombieInfo> uncleBird2;
    std::vector<ZombieConfigInfo> zombieConfig;
    std::vector<BirthPro> birthPro;  // birthPro[k - 1] is row k: the weights of scene k
    std::vector<ZombiePos> zombiePos;
    std::vector<CrySpellConfig> crySpell;
    std::vector<Weapon_Config_Info> weaponConfig;
    std::vector<RegularZombie> regularBosses;  // this scene's only
    std::vector<RandomZombie> randomBosses;    // this scene's only
    std::vector<ZombieQueueGroupConfig> queueGroups;
    std::vector<ZombieQueueInSenceConfig> queuesInScene;  // this scene's only
    std::vector<SenceMani> senceMani;                     // this scene's rows of the multiplier table

    // The zombie-table row of a type, or null.
    const ZombieConfigInfo* zombieConfigOf(int zombieType) const;
    // The weights of scene `sceneId` (row sceneId of the birth table), or null.
    const BirthPro* birthProOf(int sceneId) const;
};

// Loads a battle scene's tables. Draws with GameRandom: seed it for a reproducible load.
class BattleConfigLoad {
public:
    // Draws the intervals from `settings`, sets Apple_Bowb_Range, loads the scene tables in their
    // fixed order (copying each spell row into the spell settings), then takes this scene's
    // multiplier rows from `config`.
    static BattleConfigTables load(int sceneId, const GameSettingInfo& settings,
                                   const GameConfigLoad& config);

    // lowest + GameRandom::next() mod (highest - lowest); lowest itself when the bounds are equal (or
    // reversed), so the highest is never drawn.
    static int drawInterval(int lowest, int highest);

    // Copies one spell row into the process-wide spell settings of its type (1 to 5; others ignored).
    static void applySpell(const CrySpellConfig& spell);
};
