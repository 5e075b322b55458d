#include "data/ConfigColumns.h"

#include "data/GameSettingInfo.h"

const std::vector<TableSchema>& columns::schemas() {
    static const std::vector<TableSchema> list = {
        schemaOf(GameSettingInfo::kColumns),
        schemaOf(kMissions),
        schemaOf(kLevels),
        schemaOf(kLuckyWheel),
        schemaOf(kLuckyWheelSettings),
        schemaOf(kLuckyWheelUpgrades),
        schemaOf(kWeaponMani),
        schemaOf(kThiefCrystals),
        schemaOf(kScenes),
        schemaOf(kManiUnlocks),
        schemaOf(kQueuePositions),
        schemaOf(kSpecialSkillOdds),
        schemaOf(kWeaponBullets),
        schemaOf(kSceneMani),
        schemaOf(kLevelUnlocks),
        schemaOf(kBullets),
        schemaOf(kOddsAndRewards),
        schemaOf(kBosses),
        schemaOf(kCrystalSpells),
        schemaOf(kUncleBird2),
        schemaOf(kUncleBird3),
        schemaOf(kUncleBird4),
        schemaOf(kWeapons),
        schemaOf(kBirthPositions),
        schemaOf(kBirthWeights),
        schemaOf(kZombies),
        schemaOf(kQueueGroups),
        schemaOf(kQueuesInScene),
        schemaOf(kAchievements),
    };
    return list;
}
