#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "progress/WeaponType.h"
#include "progress/ZombieType.h"

class GameStorageManager;
namespace engine {
class UserDefault;
}

// Declares the virtual getter and setter pair of one counter.
#define ZOMBIES_COLLECT_COUNTER(Name, member) \
    virtual int get##Name() const {           \
        return member;                        \
    }                                         \
    virtual void set##Name(int value) {       \
        member = value;                       \
    }

// The process-wide collector of play counters. Most live only while the process runs; the shot
// count, the 29 per-type kill counts and the berry-plant shot count are kept across runs in the
// user-default store ("fireCount", "childDieCount" ... "xiXueGuiDieCount", "berriesfireCount"),
// written by SaveData and when the collector is destroyed at exit. Main thread only.
class GameDataCollectMangager {
public:
    static GameDataCollectMangager* getInstance();
    // Destroys the shared instance now (writing the kept counters); the launch code calls it at exit.
    static void destroyInstance();

    // Starts the run's counters: balances from `storage` (the shared storage manager when null), the
    // start time from the clock, the kept counters from `store` (the engine's user-default store
    // when null).
    explicit GameDataCollectMangager(GameStorageManager* storage = nullptr,
                                     engine::UserDefault* store = nullptr);
    // Logs the leave line and writes the kept counters and "lastOffLineTime".
    virtual ~GameDataCollectMangager();
    GameDataCollectMangager(const GameDataCollectMangager&) = delete;
    GameDataCollectMangager& operator=(const GameDataCollectMangager&) = delete;

    // Loads the global settings ("config/GameSetting.csv"); called when the main menu is built.
    bool init();

    ZOMBIES_COLLECT_COUNTER(StartGold, startGold_)
    ZOMBIES_COLLECT_COUNTER(StartCrystall, startCrystall_)
    ZOMBIES_COLLECT_COUNTER(ConsumeGold, consumeGold_)
    ZOMBIES_COLLECT_COUNTER(GainGold, gainGold_)
    ZOMBIES_COLLECT_COUNTER(ConsumeBullets, consumeBullets_)
    ZOMBIES_COLLECT_COUNTER(FireCount, fireCount_)
    ZOMBIES_COLLECT_COUNTER(fireCountWithout1Mani, fireCountWithout1Mani_)
    ZOMBIES_COLLECT_COUNTER(DeadZombieCount, deadZombieCount_)
    ZOMBIES_COLLECT_COUNTER(StartTime, startTime_)
    ZOMBIES_COLLECT_COUNTER(ChildDieCount, dieCount_[0])
    ZOMBIES_COLLECT_COUNTER(NormalDieCount, dieCount_[1])
    ZOMBIES_COLLECT_COUNTER(LuFeiDieCount, dieCount_[2])
    ZOMBIES_COLLECT_COUNTER(MeiMeiDieCount, dieCount_[3])
    ZOMBIES_COLLECT_COUNTER(DuckDieCount, dieCount_[4])
    ZOMBIES_COLLECT_COUNTER(SkateBoardDieCount, dieCount_[5])
    ZOMBIES_COLLECT_COUNTER(AuntDieCount, dieCount_[6])
    ZOMBIES_COLLECT_COUNTER(CookerDieCount, dieCount_[7])
    ZOMBIES_COLLECT_COUNTER(BigGuyDieCount, dieCount_[8])
    ZOMBIES_COLLECT_COUNTER(VendorDieCount, dieCount_[9])
    ZOMBIES_COLLECT_COUNTER(CarDieCount, dieCount_[10])
    ZOMBIES_COLLECT_COUNTER(ClownDieCount, dieCount_[11])
    ZOMBIES_COLLECT_COUNTER(GiantDieCount, dieCount_[12])
    ZOMBIES_COLLECT_COUNTER(BirdDieCount, dieCount_[13])
    ZOMBIES_COLLECT_COUNTER(TrainDieCount, dieCount_[14])
    ZOMBIES_COLLECT_COUNTER(RadioDieCount, dieCount_[15])
    ZOMBIES_COLLECT_COUNTER(AppleDieCount, dieCount_[16])
    ZOMBIES_COLLECT_COUNTER(SunFlowerDieCount, dieCount_[17])
    ZOMBIES_COLLECT_COUNTER(TheifDieCount, dieCount_[18])
    ZOMBIES_COLLECT_COUNTER(GoldDieCount, dieCount_[19])
    ZOMBIES_COLLECT_COUNTER(DaLiShenDieCount, dieCount_[20])
    ZOMBIES_COLLECT_COUNTER(GuLiDieCount, dieCount_[21])
    ZOMBIES_COLLECT_COUNTER(HuiTaiLangDieCount, dieCount_[22])
    ZOMBIES_COLLECT_COUNTER(VanTrelDieCount, dieCount_[23])
    ZOMBIES_COLLECT_COUNTER(MonkeyDieCount, dieCount_[24])
    ZOMBIES_COLLECT_COUNTER(NanGuaDieCount, dieCount_[25])
    ZOMBIES_COLLECT_COUNTER(WuLianDieCount, dieCount_[26])
    ZOMBIES_COLLECT_COUNTER(XueGuaiDieCount, dieCount_[27])
    ZOMBIES_COLLECT_COUNTER(XiXueGuiDieCount, dieCount_[28])
    ZOMBIES_COLLECT_COUNTER(BerriesFireCount, berriesFireCount_)

    // One more kill of `type`; types outside 1 to 29 change nothing.
    void setZombieDieCount(Zombie_Type type);
    // Kills of `type`; 0 outside 1 to 29.
    int getZombieDieCount(Zombie_Type type) const;
    // One more shot of the berry plant (type 2); other plants change nothing.
    void setWeaponFireCount(Weapon_Type type);
    int getWeaponFireCount(Weapon_Type type) const;

    // Every counter in a fixed order (the remembered online time last), so a recorded battle's
    // replay starts from the same statistics; setCounters answers false for a list of another size.
    std::vector<int> getCounters() const;
    bool setCounters(const std::vector<int>& counters);

    // Writes "lastOffLineTime", "lastSystemUpTime" and the kept counters, flushing the store.
    void SaveData();

    // The stored "lastOffLineTime" (wall seconds at the last save); 0 when absent.
    int getOfflineTime() const;
    // Seconds since the collector started (also remembered).
    int getOnlineTime();
    int getRememberedOnlineTime() const { return onlineTime_; }
    // Wall-clock seconds.
    int getCurrentTime() const;
    // The save record's offlineTime (host up-time when the game last went away).
    int getLastSystemUpTime() const;
    // The host's up-time now.
    int getCurrentSystemUpTime() const;
    // Local time now; logs it.
    std::tm GetDayTime() const;
    // day of month x 86400 + hours x 3600 + minutes x 60 + seconds.
    static int TimeToSec(const std::tm* time);

    // "year.month.day hour:minute:second" of local time at the start.
    const std::string& getStartTimeText() const { return startTimeText_; }

    // The user-default key of a zombie type's kill counter; null outside 1 to 29.
    static const char* dieCountKey(Zombie_Type type);

private:
    GameStorageManager& storage() const;
    engine::UserDefault& store() const;
    void writeKeptCounters();

    GameStorageManager* storage_;
    engine::UserDefault* store_;
    int startGold_ = 0;
    int startCrystall_ = 0;
    int consumeGold_ = 0;
    int gainGold_ = 0;
    int consumeBullets_ = 0;
    int fireCount_ = 0;
    int fireCountWithout1Mani_ = 0;
    int deadZombieCount_ = 0;
    int startTime_ = 0;
    int dieCount_[kZombieTypeCount] = {};
    int berriesFireCount_ = 0;
    std::string startTimeText_;
    int onlineTime_ = 0;
};

#undef ZOMBIES_COLLECT_COUNTER
