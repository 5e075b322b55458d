#include "data/GameConfigLoad.h"

#include <memory>

#include "data/ConfigColumns.h"
#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "data/TableCheck.h"
#include "engine/core/SingletonScope.h"

namespace {
std::unique_ptr<GameConfigLoad>& sharedConfig() {
    static engine::ScopedSlot<std::unique_ptr<GameConfigLoad>> instance;
    return instance.get();
}
}  // namespace

GameConfigLoad* GameConfigLoad::getInstance() {
    std::unique_ptr<GameConfigLoad>& slot = sharedConfig();
    if (!slot) slot = std::make_unique<GameConfigLoad>();
    return slot.get();
}

void GameConfigLoad::destroyInstance() {
    sharedConfig().reset();
}

GameConfigLoad::GameConfigLoad() {
    loadConfigFile();
}

bool GameConfigLoad::init() {
    return problems_.empty();
}

std::vector<MissionTemplate> GameConfigLoad::getMissionsOfRing(int ring) const {
    // find is used rather than operator[], which would insert an empty ring and could not be
    // called in a const method.
    auto it = MissionTemplateMap.find(ring);
    return it == MissionTemplateMap.end() ? std::vector<MissionTemplate>{} : it->second;
}

void GameConfigLoad::loadConfigFile() {
    using namespace columns;
    CsvUtil& csv = *CsvUtil::sharedCsvUtil();
    MissionTemplateMap.clear();
    for (const MissionTemplate& m : CsvRows::load(csv, kMissions)) MissionTemplateMap[m.ring].push_back(m);
    LevelVec = CsvRows::load(csv, kLevels);
    LuckywheelVec = CsvRows::load(csv, kLuckyWheel);
    Luckywheelconfig2 = CsvRows::settings(csv, kLuckyWheelSettings);
    Luckywheelconfig3Vec = CsvRows::load(csv, kLuckyWheelUpgrades);
    WeaponManiVec = CsvRows::load(csv, kWeaponMani);
    TheifCryVec = CsvRows::load(csv, kThiefCrystals);
    SenceInfoVec = CsvRows::load(csv, kScenes);
    ManiUnlockVec = CsvRows::load(csv, kManiUnlocks);
    ZombieQueueConfigVec = CsvRows::load(csv, kQueuePositions);
    SpecialSkillDeadProVec = CsvRows::load(csv, kSpecialSkillOdds);
    WeaponBulletVec = CsvRows::load(csv, kWeaponBullets);
    SenceManiVec = CsvRows::load(csv, kSceneMani);
    UnlockConfigVec = CsvRows::load(csv, kLevelUnlocks);
    BulletConfigVec = CsvRows::load(csv, kBullets);
    DeadProAndRewardVec = CsvRows::load(csv, kOddsAndRewards);
    AchievementVec = CsvRows::load(csv, kAchievements);

    // The battle tables and the settings are read later, but checked here, once, with these.
    problems_ = TableCheck::checkAll(schemas(), csv);
    TableCheck::log(problems_, "GameConfigLoad");
}
