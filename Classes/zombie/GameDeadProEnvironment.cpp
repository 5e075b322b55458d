#include "zombie/GameDeadProEnvironment.h"

#include <cstdlib>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

using DieCountSetter = void (GameDataCollectMangager::*)(int);

// The statistics' kill-counter setters, by zombie type - 1.
const DieCountSetter kDieCountSetters[kZombieTypeCount] = {
    &GameDataCollectMangager::setChildDieCount,      &GameDataCollectMangager::setNormalDieCount,
    &GameDataCollectMangager::setLuFeiDieCount,      &GameDataCollectMangager::setMeiMeiDieCount,
    &GameDataCollectMangager::setDuckDieCount,       &GameDataCollectMangager::setSkateBoardDieCount,
    &GameDataCollectMangager::setAuntDieCount,       &GameDataCollectMangager::setCookerDieCount,
    &GameDataCollectMangager::setBigGuyDieCount,     &GameDataCollectMangager::setVendorDieCount,
    &GameDataCollectMangager::setCarDieCount,        &GameDataCollectMangager::setClownDieCount,
    &GameDataCollectMangager::setGiantDieCount,      &GameDataCollectMangager::setBirdDieCount,
    &GameDataCollectMangager::setTrainDieCount,      &GameDataCollectMangager::setRadioDieCount,
    &GameDataCollectMangager::setAppleDieCount,      &GameDataCollectMangager::setSunFlowerDieCount,
    &GameDataCollectMangager::setTheifDieCount,      &GameDataCollectMangager::setGoldDieCount,
    &GameDataCollectMangager::setDaLiShenDieCount,   &GameDataCollectMangager::setGuLiDieCount,
    &GameDataCollectMangager::setHuiTaiLangDieCount, &GameDataCollectMangager::setVanTrelDieCount,
    &GameDataCollectMangager::setMonkeyDieCount,     &GameDataCollectMangager::setNanGuaDieCount,
    &GameDataCollectMangager::setWuLianDieCount,     &GameDataCollectMangager::setXueGuaiDieCount,
    &GameDataCollectMangager::setXiXueGuiDieCount,
};

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

std::unique_ptr<ZombieDeadProManager>& sharedManager() {
    // The exit save writes to the user-default store: make the services first, so they are
    // destroyed after the manager.
    static const bool servicesFirst = [] {
        engine::UserDefault::getInstance();
        GameStorageManager::getInstance();
        GameDataCollectMangager::getInstance();
        return true;
    }();
    (void)servicesFirst;
    static std::unique_ptr<ZombieDeadProManager> instance;
    return instance;
}

}  // namespace

ZombieDeadProManager* ZombieDeadProManager::getInstance() {
    std::unique_ptr<ZombieDeadProManager>& slot = sharedManager();
    if (!slot) slot = std::make_unique<ZombieDeadProManager>(GameDeadProEnvironment::shared());
    return slot.get();
}

void ZombieDeadProManager::destroyInstance() {
    sharedManager().reset();
}

GameDeadProEnvironment& GameDeadProEnvironment::shared() {
    static GameDeadProEnvironment environment;
    return environment;
}

unsigned GameDeadProEnvironment::playerLevel() const {
    return GameStorageManager::getInstance()->getGlobalCurPlayerLevel();
}

unsigned GameDeadProEnvironment::playerCoins() const {
    return GameStorageManager::getInstance()->getGloabalCurPlayerCoins();
}

int GameDeadProEnvironment::killCount(int zombieType) const {
    return GameDataCollectMangager::getInstance()->getZombieDieCount(static_cast<Zombie_Type>(zombieType));
}

void GameDeadProEnvironment::resetKillCount(int zombieType) {
    if (zombieType < 1 || zombieType > kZombieTypeCount) return;
    (GameDataCollectMangager::getInstance()->*kDieCountSetters[zombieType - 1])(0);
}

int GameDeadProEnvironment::spendingTotal() const {
    // The statistics keep no spending counter of their own; "payMoney" is where it lives.
    return store().getIntegerForKey("payMoney", 0);
}

int GameDeadProEnvironment::statisticsStartTime() const {
    return GameDataCollectMangager::getInstance()->getStartTime();
}

long long GameDeadProEnvironment::now() const {
    return static_cast<long long>(engine::Clock::now());
}

long GameDeadProEnvironment::nextRandom() {
    return ::lrand48();
}

int GameDeadProEnvironment::getIntegerForKey(const std::string& key, int defaultValue) const {
    return store().getIntegerForKey(key, defaultValue);
}

void GameDeadProEnvironment::setIntegerForKey(const std::string& key, int value) {
    store().setIntegerForKey(key, value);
}

bool GameDeadProEnvironment::getBoolForKey(const std::string& key, bool defaultValue) const {
    return store().getBoolForKey(key, defaultValue);
}

void GameDeadProEnvironment::setBoolForKey(const std::string& key, bool value) {
    store().setBoolForKey(key, value);
}

void GameDeadProEnvironment::flush() {
    store().flush();
}

void GameDeadProEnvironment::log(const std::string& line) {
    engine::log(engine::LogLevel::Info, "ZombieDeadProManager", "%s", line.c_str());
}
