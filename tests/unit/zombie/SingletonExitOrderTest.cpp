// The game's singletons at process exit: whatever order the game first reaches them in, the storage
// manager saves once more, the statistics write their kept counters and the kill-odds engine stores
// its rule state, and the process ends normally (no call into an object already destroyed).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZombiesConfig.h"
#include "engine/core/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataFile.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

// The child process re-runs this test from the start: it must find the parent's folder, not make
// its own.
constexpr const char* kFolderVariable = "ZOMBIES_EXIT_ORDER_FOLDER";

std::string folderFor(const std::string& order) {
    const std::string variable = std::string(kFolderVariable) + "_" + order;
    if (const char* inherited = std::getenv(variable.c_str())) return inherited;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("exit-order-" + order);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv(variable.c_str(), (folder.string() + "/").c_str(), 1);
    return folder.string() + "/";
}

// Reaches the singletons in `order` (s: storage, c: statistics, o: kill odds), leaves a value in
// each that only its exit-time write keeps, and ends the process the way the game does.
[[noreturn]] void runAndExit(const std::string& order, const std::string& folder) {
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::FileUtils::getInstance()->setSearchPaths({ZOMBIES_SOURCE_DIR "/tests/unit/progress/fixtures/"});
    for (const char step : order) {
        if (step == 's') {
            GameStorageManager* storage = GameStorageManager::getInstance();
            if (!storage->init()) std::_Exit(3);
            storage->setGlobalCurPlayerCoins(4242);
        } else if (step == 'c') {
            GameDataCollectMangager::getInstance()->setAuntDieCount(3);
        } else {
            DeadProTables tables;
            DeadProAIInfo rule;
            rule.period = 1000;
            rule.buffType = 1;
            tables.rules1 = {rule};
            ZombieDeadProManager* odds = ZombieDeadProManager::getInstance();
            odds->loadTables(tables);
            odds->updateDeadProAI(12.5f);
        }
    }
    std::exit(0);
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SingletonExitOrder, EveryFirstUseOrderEndsCleanlyAndWritesTheLastState) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no singleton exists yet
    for (const std::string order : {"sco", "osc", "cos", "ocs"}) {
        SCOPED_TRACE("first use order " + order);
        const std::string folder = folderFor(order);
        EXPECT_EXIT(runAndExit(order, folder), ::testing::ExitedWithCode(0), "");

        const PlayerDataFile::Parsed saved =
            PlayerDataFile::parse(readBytes(folder + s_PlayerDataFile_flist), zombies::config::kResourceKey);
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_EQ(saved.record.coins.getInt(), 4242);

        engine::UserDefault store(folder + "UserDefault.xml");
        EXPECT_EQ(store.getIntegerForKey("auntDieCount", -1), 3);
        EXPECT_TRUE(store.hasKey("lastOffLineTime"));
        EXPECT_EQ(store.getIntegerForKey("runTime", -1), 12);
        EXPECT_TRUE(store.hasKey("AI1buffDuration0"));
        EXPECT_TRUE(store.hasKey("AI1buffFlag0"));
    }
    GTEST_FLAG_SET(death_test_style, style);
}
