// Play statistics: counting rules and the counters kept in the user-default store across runs.
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "unit/progress/ProgressTestSupport.h"

namespace {

// The base supplies the folder and a controllable clock. In these tests wall time starts at
// 1700000000 and system up time at 5000.
class CollectTest : public progress_test::ProgressWorld {
protected:
    std::string storePath() const { return folder.str() + "UserDefault.xml"; }
};

}  // namespace

TEST_F(CollectTest, EmptyStoreStartsEveryKeptCounterAtZero) {
    engine::UserDefault store(storePath());
    GameStorageManager storage;
    storage.setGlobalCurPlayerCoins(2400);
    storage.setGlobalCurPlayerCrystals(31);
    // Must exist before the collector, whose constructor writes the message that is looked for.
    // The coins and crystals are set earlier for the same reason: they are read as starting values
    // during construction.
    engine::LogCapture logs;
    GameDataCollectMangager collect(&storage, &store);
    EXPECT_TRUE(logs.contains("none stored yet"));
    EXPECT_EQ(collect.getFireCount(), 0);
    EXPECT_EQ(collect.getBerriesFireCount(), 0);
    for (int type = 1; type <= 29; ++type)
        EXPECT_EQ(collect.getZombieDieCount(static_cast<Zombie_Type>(type)), 0);
    EXPECT_EQ(collect.getStartGold(), 2400);
    EXPECT_EQ(collect.getStartCrystall(), 31);
    EXPECT_EQ(collect.getStartTime(), 1700000000);
    EXPECT_EQ(collect.getOfflineTime(), 0);
}

TEST_F(CollectTest, CountingRules) {
    engine::UserDefault store(storePath());
    GameStorageManager storage;
    GameDataCollectMangager collect(&storage, &store);
    // Only types 1 to 29 are counted. 0, 30 and -1 fall outside and are ignored, 7 is the aunt and
    // counts twice, and 29 is the highest valid type.
    for (int type : {0, 30, -1, 7, 7, 29}) collect.setZombieDieCount(static_cast<Zombie_Type>(type));
    EXPECT_EQ(collect.getAuntDieCount(), 2);
    EXPECT_EQ(collect.getXiXueGuiDieCount(), 1);
    EXPECT_EQ(collect.getZombieDieCount(static_cast<Zombie_Type>(0)), 0);
    EXPECT_EQ(collect.getZombieDieCount(Zombie_Type_None), 0);
    for (Weapon_Type weapon :
         {Weapon_Type_Garlic, Weapon_Type_Strawberry, Weapon_Type_Pea, Weapon_Type_Strawberry}) {
        collect.setWeaponFireCount(weapon);
    }
    // Of these weapons the strawberry has a counter, and it is the same one that
    // getBerriesFireCount reads. Garlic shots leave no trace.
    EXPECT_EQ(collect.getWeaponFireCount(Weapon_Type_Strawberry), 2);
    EXPECT_EQ(collect.getWeaponFireCount(Weapon_Type_Garlic), 0);
    EXPECT_EQ(collect.getBerriesFireCount(), 2);

    std::tm day{};
    day.tm_mday = 2;
    day.tm_hour = 3;
    day.tm_min = 4;
    day.tm_sec = 5;
    // The day of the month is counted in full, so the 2nd at 03:04:05 gives 172800 + 10800 + 240 +
    // 5 = 183845. Month and year play no part.
    EXPECT_EQ(GameDataCollectMangager::TimeToSec(&day), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);

    // Moves wall time and up time together, which is why the current up time reads 5000 + 125
    // below. The last up time comes from the storage instead.
    clock.advance(125);
    EXPECT_EQ(collect.getOnlineTime(), 125);
    EXPECT_EQ(collect.getRememberedOnlineTime(), 125);
    storage.setOfflineTime(4321);
    EXPECT_EQ(collect.getLastSystemUpTime(), 4321);
    EXPECT_EQ(collect.getCurrentSystemUpTime(), 5125);
}

TEST_F(CollectTest, KeptCountersSurviveASaveAndARestart) {
    GameStorageManager storage;
    {
        // The block ends the first run before the second opens the same file. The store is
        // declared first so that it outlives the collector, whose destructor still writes to it.
        engine::UserDefault store(storePath());
        GameDataCollectMangager collect(&storage, &store);
        collect.setZombieDieCount(Zombie_Type_Aunt);
        collect.setZombieDieCount(Zombie_Type_Apple);
        collect.setFireCount(41);
        collect.setWeaponFireCount(Weapon_Type_Strawberry);
        collect.setGainGold(999);  // not kept
        clock.advance(10);
        collect.SaveData();
    }
    engine::UserDefault store(storePath());
    EXPECT_EQ(store.getIntegerForKey("auntDieCount"), 1);
    EXPECT_EQ(store.getIntegerForKey("appleDieCount"), 1);
    EXPECT_EQ(store.getIntegerForKey("fireCount"), 41);
    EXPECT_EQ(store.getIntegerForKey("berriesfireCount"), 1);
    EXPECT_EQ(store.getIntegerForKey("lastOffLineTime"), 1700000010);
    EXPECT_EQ(store.getIntegerForKey("lastSystemUpTime"), 5010);
    EXPECT_FALSE(store.hasKey("gainGold"));

    GameDataCollectMangager again(&storage, &store);
    EXPECT_EQ(again.getAuntDieCount(), 1);
    EXPECT_EQ(again.getAppleDieCount(), 1);
    EXPECT_EQ(again.getFireCount(), 41);
    EXPECT_EQ(again.getGainGold(), 0);
    // This is the stored moment of leaving, not the length of the absence.
    EXPECT_EQ(again.getOfflineTime(), 1700000010);
}

// The destructor saves the counters and the leaving time, but the up time is written only by
// SaveData, which is not called here.
TEST_F(CollectTest, DestructionWritesTheKeptCountersButNotTheUpTime) {
    engine::UserDefault store(storePath());
    GameStorageManager storage;
    engine::LogCapture logs;
    {
        GameDataCollectMangager collect(&storage, &store);
        collect.setZombieDieCount(Zombie_Type_Child);
        clock.advance(3);
    }
    EXPECT_TRUE(logs.contains("leave game 1700000003!!!"));
    EXPECT_EQ(store.getIntegerForKey("childDieCount"), 1);
    EXPECT_EQ(store.getIntegerForKey("lastOffLineTime"), 1700000003);
    EXPECT_FALSE(store.hasKey("lastSystemUpTime"));
    { GameDataCollectMangager collect(&storage, &store); }
    // Differs from the first message by the space before the exclamation marks, so the two
    // searches cannot match the same line.
    EXPECT_TRUE(logs.contains("leave game 1700000003 !!!"));  // a time was stored before
    // A second store reads the file anew, which proves the counter reached the disk and not just
    // the memory of the first store.
    engine::UserDefault reread(storePath());
    EXPECT_EQ(reread.getIntegerForKey("childDieCount"), 1);
}
