#include "zombie/GameDeadProEnvironment.h"

#include <cstdlib>
#include <memory>

#include "app/GameRandom.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

using DieCountReset = void (*)(GameDataCollectMangager&);

// Pastes Name into a setter call, such as setDuckDieCount(0). The lambda captures nothing, so it
// converts to the plain function pointer the table holds.
#define ZOMBIES_RESET_DIE_COUNT(Name) [](GameDataCollectMangager& stats) { stats.set##Name##DieCount(0); }

// Clears the statistics' kill counter of zombie type t at index t - 1.
const DieCountReset kDieCountResets[kZombieTypeCount] = {
    ZOMBIES_RESET_DIE_COUNT(Child),      ZOMBIES_RESET_DIE_COUNT(Normal),
    ZOMBIES_RESET_DIE_COUNT(LuFei),      ZOMBIES_RESET_DIE_COUNT(MeiMei),
    ZOMBIES_RESET_DIE_COUNT(Duck),       ZOMBIES_RESET_DIE_COUNT(SkateBoard),
    ZOMBIES_RESET_DIE_COUNT(Aunt),       ZOMBIES_RESET_DIE_COUNT(Cooker),
    ZOMBIES_RESET_DIE_COUNT(BigGuy),     ZOMBIES_RESET_DIE_COUNT(Vendor),
    ZOMBIES_RESET_DIE_COUNT(Car),        ZOMBIES_RESET_DIE_COUNT(Clown),
    ZOMBIES_RESET_DIE_COUNT(Giant),      ZOMBIES_RESET_DIE_COUNT(Bird),
    ZOMBIES_RESET_DIE_COUNT(Train),      ZOMBIES_RESET_DIE_COUNT(Radio),
    ZOMBIES_RESET_DIE_COUNT(Apple),      ZOMBIES_RESET_DIE_COUNT(SunFlower),
    ZOMBIES_RESET_DIE_COUNT(Theif),      ZOMBIES_RESET_DIE_COUNT(Gold),
    ZOMBIES_RESET_DIE_COUNT(DaLiShen),   ZOMBIES_RESET_DIE_COUNT(GuLi),
    ZOMBIES_RESET_DIE_COUNT(HuiTaiLang), ZOMBIES_RESET_DIE_COUNT(VanTrel),
    ZOMBIES_RESET_DIE_COUNT(Monkey),     ZOMBIES_RESET_DIE_COUNT(NanGua),
    ZOMBIES_RESET_DIE_COUNT(WuLian),     ZOMBIES_RESET_DIE_COUNT(XueGuai),
    ZOMBIES_RESET_DIE_COUNT(XiXueGui),
};

#undef ZOMBIES_RESET_DIE_COUNT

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
    static engine::ScopedSlot<std::unique_ptr<ZombieDeadProManager>> instance;
    return instance.get();
}

}  // namespace

// A call after destroyInstance() builds a new manager, so pointers obtained before it must not be
// used any more.
ZombieDeadProManager* ZombieDeadProManager::getInstance() {
    std::unique_ptr<ZombieDeadProManager>& slot = sharedManager();
    if (!slot) slot = std::make_unique<ZombieDeadProManager>(GameDeadProEnvironment::shared());
    return slot.get();
}

// Runs the manager's destructor, which stores its rule state, and leaves the slot empty.
void ZombieDeadProManager::destroyInstance() {
    sharedManager().reset();
}

GameDeadProEnvironment& GameDeadProEnvironment::shared() {
    // Never destroyed: the manager stores its rule state through it from its own destructor at
    // exit, and a static made after the manager's slot would be gone by then.
    static auto* environment = new GameDeadProEnvironment();
    return *environment;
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
    // Types count from 1 and the table from 0, so type 29 uses index 28; a type outside 1 to 29 is
    // ignored, as it would index past the table.
    if (zombieType < 1 || zombieType > kZombieTypeCount) return;
    kDieCountResets[zombieType - 1](*GameDataCollectMangager::getInstance());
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
    return GameRandom::next();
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
    // The line goes in as an argument, so a percent sign in it is printed and not taken as a
    // format code.
    engine::log(engine::LogLevel::Info, "ZombieDeadProManager", "%s", line.c_str());
}
