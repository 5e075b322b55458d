#include "progress/GameDataCollectMangager.h"

#include <cstdio>
#include <iterator>

#include "data/GameSettingInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/services/UserDefault.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameStorageManager.h"

namespace {

// Position i belongs to zombie type i + 1 and to dieCount_[i], so a new type must extend both in
// step. The strings are the names in the store: after a rename the old count is no longer found
// and the counter restarts at 0.
constexpr const char* kDieCountKeys[kZombieTypeCount] = {
    "childDieCount",      "normalDieCount", "luFeiDieCount",      "meiMeiDieCount",  "duckDieCount",
    "skateBoardDieCount", "auntDieCount",   "cookerDieCount",     "bigGuyDieCount",  "vendorDieCount",
    "carDieCount",        "clownDieCount",  "giantDieCount",      "birdDieCount",    "trainDieCount",
    "radioDieCount",      "appleDieCount",  "sunFlowerDieCount",  "theifDieCount",   "goldDieCount",
    "daLiShenDieCount",   "guLiDieCount",   "huiTaiLangDieCount", "vanTrelDieCount", "monkeyDieCount",
    "nanGuaDieCount",     "wuLianDieCount", "xueGuaiDieCount",    "xiXueGuiDieCount"};
constexpr const char* kFireCountKey = "fireCount";
constexpr const char* kBerriesFireCountKey = "berriesfireCount";
constexpr const char* kLastOffLineTimeKey = "lastOffLineTime";
constexpr const char* kLastSystemUpTimeKey = "lastSystemUpTime";

std::unique_ptr<GameDataCollectMangager>& sharedSlot() {
    // The exit writes need the store and the storage manager: make them first, so they are
    // destroyed after this instance.
    static const bool servicesFirst = [] {
        engine::UserDefault::getInstance();
        GameStorageManager::getInstance();
        PlatformUtility::host();
        return true;
    }();
    (void)servicesFirst;
    static engine::ScopedSlot<std::unique_ptr<GameDataCollectMangager>> instance;
    return instance.get();
}

int wallSeconds() {
    return static_cast<int>(engine::Clock::now());
}

// localtime_r fills the caller's struct, where localtime would return a buffer shared by the whole
// process.
std::tm localTime(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    return parts;
}

}  // namespace

// Builds the collector on first use and again after destroyInstance; a rebuilt one reads back the
// counters its predecessor wrote.
GameDataCollectMangager* GameDataCollectMangager::getInstance() {
    std::unique_ptr<GameDataCollectMangager>& slot = sharedSlot();
    if (!slot) slot = std::make_unique<GameDataCollectMangager>();
    return slot.get();
}

// Runs the destructor at once, so pointers obtained earlier from getInstance dangle afterwards.
void GameDataCollectMangager::destroyInstance() {
    sharedSlot().reset();
}

// Type 1 maps to index 0 and type 29 to index 28; the range check keeps other values from reading
// past the table.
const char* GameDataCollectMangager::dieCountKey(Zombie_Type type) {
    const int t = static_cast<int>(type);
    return t >= 1 && t <= kZombieTypeCount ? kDieCountKeys[t - 1] : nullptr;
}

GameDataCollectMangager::GameDataCollectMangager(GameStorageManager* storage, engine::UserDefault* keptStore)
    : storage_(storage), store_(keptStore) {
    // The parameter hides the method of the same name, hence this->. The method turns a null
    // pointer into the shared manager.
    startGold_ = static_cast<int>(this->storage().getGloabalCurPlayerCoins());
    startCrystall_ = static_cast<int>(this->storage().getGlobalCurPlayerCrystals());
    const std::time_t now = engine::Clock::now();
    const std::tm parts = localTime(now);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0. Nothing is zero-padded: 5 March 2024, 09:07:03
    // becomes "2024.3.5 9:7:3".
    std::snprintf(text, sizeof(text), "%d.%d.%d %d:%d:%d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    startTimeText_ = text;
    startTime_ = static_cast<int>(now);

    engine::UserDefault& kept = store();
    fireCount_ = kept.getIntegerForKey(kFireCountKey, 0);
    for (int i = 0; i < kZombieTypeCount; ++i) dieCount_[i] = kept.getIntegerForKey(kDieCountKeys[i], 0);
    berriesFireCount_ = kept.getIntegerForKey(kBerriesFireCountKey, 0);
    // This sum serves the log line below; deadZombieCount_ is not restored and starts at 0.
    int kills = 0;
    for (int count : dieCount_) kills += count;
    engine::log(engine::LogLevel::Info, "GameDataCollectMangager",
                "kept statistics: %d shots, %d kills, %d berry shots%s", fireCount_, kills, berriesFireCount_,
                fireCount_ == 0 && kills == 0 ? " (none stored yet: counting from 0)" : "");
}

// Stores the leave time and the counters, but not "lastSystemUpTime", which SaveData alone writes.
// An injected store must outlive the collector because it is used here.
GameDataCollectMangager::~GameDataCollectMangager() {
    engine::UserDefault& kept = store();
    const int now = wallSeconds();
    // The key is present once SaveData or an earlier destructor has stored a leave time.
    if (kept.hasKey(kLastOffLineTimeKey)) {
        engine::log(engine::LogLevel::Info, "GameDataCollectMangager", "leave game %d !!!", now);
    } else {
        engine::log(engine::LogLevel::Info, "GameDataCollectMangager", "leave game %d!!!", now);
    }
    kept.setIntegerForKey(kLastOffLineTimeKey, now);
    writeKeptCounters();
    kept.flush();
}

GameStorageManager& GameDataCollectMangager::storage() const {
    return storage_ != nullptr ? *storage_ : *GameStorageManager::getInstance();
}

engine::UserDefault& GameDataCollectMangager::store() const {
    return store_ != nullptr ? *store_ : *engine::UserDefault::getInstance();
}

bool GameDataCollectMangager::init() {
    GameSettingInfo::getInstance().load();
    return true;
}

// Adds to the per-type count alone; deadZombieCount_ has its own setter and does not follow.
void GameDataCollectMangager::setZombieDieCount(Zombie_Type type) {
    const int t = static_cast<int>(type);
    if (t >= 1 && t <= kZombieTypeCount) ++dieCount_[t - 1];
}

int GameDataCollectMangager::getZombieDieCount(Zombie_Type type) const {
    const int t = static_cast<int>(type);
    return t >= 1 && t <= kZombieTypeCount ? dieCount_[t - 1] : 0;
}

void GameDataCollectMangager::setWeaponFireCount(Weapon_Type type) {
    if (type == Weapon_Type_Strawberry) ++berriesFireCount_;
}

int GameDataCollectMangager::getWeaponFireCount(Weapon_Type type) const {
    return type == Weapon_Type_Strawberry ? berriesFireCount_ : 0;
}

// Sets the values without flushing, so each caller has to flush the store afterwards.
void GameDataCollectMangager::writeKeptCounters() {
    engine::UserDefault& kept = store();
    kept.setIntegerForKey(kFireCountKey, fireCount_);
    for (int i = 0; i < kZombieTypeCount; ++i) kept.setIntegerForKey(kDieCountKeys[i], dieCount_[i]);
    kept.setIntegerForKey(kBerriesFireCountKey, berriesFireCount_);
}

void GameDataCollectMangager::SaveData() {
    engine::UserDefault& kept = store();
    // The leave time is flushed on its own first; the up-time and the counters follow with a
    // second flush.
    kept.setIntegerForKey(kLastOffLineTimeKey, wallSeconds());
    kept.flush();
    kept.setIntegerForKey(kLastSystemUpTimeKey, getCurrentSystemUpTime());
    writeKeptCounters();
    kept.flush();
}

// Gives a point in time, not a duration: subtract it from getCurrentTime to learn how long the
// game was away.
int GameDataCollectMangager::getOfflineTime() const {
    return store().getIntegerForKey(kLastOffLineTimeKey, 0);
}

// Measured on the wall clock, so setting the device clock, or calling setStartTime, shifts the
// result.
int GameDataCollectMangager::getOnlineTime() {
    onlineTime_ = wallSeconds() - startTime_;
    return onlineTime_;
}

int GameDataCollectMangager::getCurrentTime() const {
    return wallSeconds();
}

int GameDataCollectMangager::getLastSystemUpTime() const {
    return static_cast<int>(storage().getOfflineTime());
}

int GameDataCollectMangager::getCurrentSystemUpTime() const {
    return PlatformUtility::GetSystemUptime();
}

std::tm GameDataCollectMangager::GetDayTime() const {
    const std::tm parts = localTime(engine::Clock::now());
    engine::log(engine::LogLevel::Info, "GameDataCollectMangager", "currentTime: %d.%d.%d %d:%d:%d",
                parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                parts.tm_sec);
    return parts;
}

// Day 2 at 03:04:05 gives 172800 + 10800 + 240 + 5 = 183845. Month and year are left out, so two
// results compare only within the same month. A null pointer gives 0.
int GameDataCollectMangager::TimeToSec(const std::tm* time) {
    if (time == nullptr) return 0;
    return time->tm_mday * 86400 + time->tm_hour * 3600 + time->tm_min * 60 + time->tm_sec;
}

std::vector<int> GameDataCollectMangager::getCounters() const {
    std::vector<int> out = {startGold_, startCrystall_,         consumeGold_,     gainGold_, consumeBullets_,
                            fireCount_, fireCountWithout1Mani_, deadZombieCount_, startTime_};
    out.insert(out.end(), std::begin(dieCount_), std::end(dieCount_));
    out.push_back(berriesFireCount_);
    out.push_back(onlineTime_);
    return out;
}

bool GameDataCollectMangager::setCounters(const std::vector<int>& counters) {
    if (counters.size() != 9 + std::size(dieCount_) + 2) return false;
    int* const plain[] = {&startGold_,      &startCrystall_, &consumeGold_,           &gainGold_,
                          &consumeBullets_, &fireCount_,     &fireCountWithout1Mani_, &deadZombieCount_,
                          &startTime_};
    size_t i = 0;
    for (int* field : plain) *field = counters[i++];
    for (int& die : dieCount_) die = counters[i++];
    berriesFireCount_ = counters[i++];
    onlineTime_ = counters[i];
    return true;
}
