/*
 * Checks the kill-odds environment against the real statistics and the real user-default store.
 * The suite points the writable path at an emptied temporary folder before the first test, and
 * both tests then use the one shared environment, so what a test writes stays in place for the
 * next. The statistics are destroyed once, after the last test.
 */
#include "zombie/GameDeadProEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "progress/GameDataCollectMangager.h"

namespace {

class GameDeadProEnvironmentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto folder = std::filesystem::temp_directory_path() / "zombies-odds-environment";
        // Removed before the path is set, so that values kept by an earlier run cannot reach the
        // counts.
        std::filesystem::remove_all(folder);
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
    }
    // As the launch code does at exit: the statistics go before the engine's services.
    static void TearDownTestSuite() { GameDataCollectMangager::destroyInstance(); }
};

// Each type's reset clears exactly that type's counter of the statistics.
TEST_F(GameDeadProEnvironmentTest, KillCountResetReachesTheCounterOfEachType) {
    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    GameDeadProEnvironment& env = GameDeadProEnvironment::shared();
    for (int type = 1; type <= kZombieTypeCount; ++type) {
        stats->setZombieDieCount(static_cast<Zombie_Type>(type));
        stats->setZombieDieCount(static_cast<Zombie_Type>(type));
    }
    for (int type = 1; type <= kZombieTypeCount; ++type) {
        ASSERT_EQ(env.killCount(type), 2) << type;
        env.resetKillCount(type);
        EXPECT_EQ(env.killCount(type), 0) << type;
        // The last type has no successor to compare with.
        if (type < kZombieTypeCount) {
            EXPECT_EQ(env.killCount(type + 1), 2) << type + 1;
        }
    }
    // Neither number is a zombie type; the calls just have to return.
    env.resetKillCount(0);
    env.resetKillCount(30);
}

TEST_F(GameDeadProEnvironmentTest, TheStoreAndTheSpendingTotalUseTheUserDefaults) {
    GameDeadProEnvironment& env = GameDeadProEnvironment::shared();
    env.setIntegerForKey("payMoney", 321);
    env.setBoolForKey("AI1buffFlag0", true);
    env.flush();
    EXPECT_EQ(env.spendingTotal(), 321);
    EXPECT_EQ(env.getIntegerForKey("payMoney", 0), 321);
    EXPECT_TRUE(env.getBoolForKey("AI1buffFlag0", false));
    EXPECT_EQ(env.getIntegerForKey("no such key", -4), -4);
    const long r = env.nextRandom();
    EXPECT_GE(r, 0);
    // The draw lies in 0 to 2^31 - 1, the range the kill odds scale from.
    EXPECT_LT(r, 2147483648L);
}

}  // namespace
