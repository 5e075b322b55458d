// The installed game and the crash test: `cmake --install` into a temporary prefix gives a game that
// runs from any folder, and a short `scripts/crashtest` kills the real game a few times without
// losing or damaging a record.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameProcess.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

TEST(Install, TheInstalledGameFindsItsPackageFromAnotherFolder) {
    GameProcess game("install");
    const fs::path prefix = game.path("prefix");
    const GameResult installed = runProgram(
        {ZOMBIES_CMAKE_COMMAND, "--install", ZOMBIES_BINARY_DIR, "--prefix", prefix.string()}, 120);
    ASSERT_EQ(installed.status, 0) << installed.output;
    EXPECT_TRUE(fs::exists(prefix / "share/applications/zombies.desktop"));
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/144x144/apps/zombies.png"));
    EXPECT_TRUE(fs::exists(prefix / "share/zombies/XMLDocuments/Simple_PlistResInfo.xml"));
    EXPECT_FALSE(fs::exists(prefix / "share/zombies/.respack"));

    // From a folder far from the build, without ZOMBIES_RESOURCES: the package comes from the prefix.
    const fs::path elsewhere = game.path("elsewhere");
    fs::create_directories(elsewhere);
    writeText(elsewhere / "menu.txt", "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 10}\n");
    const GameResult run = runProgram(
        {"/bin/sh", "-c",
         "cd '" + elsewhere.string() + "' && unset ZOMBIES_RESOURCES && '" +
             (prefix / "bin/zombies").string() + "' --headless --offline --script menu.txt --data-dir data"},
        120);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(elsewhere / "data/PlayerDataFile.flist"));
}

TEST(CrashTest, AFewKillsLoseAndDamageNothing) {
    const GameResult result = runProgram({ZOMBIES_SOURCE_DIR "/scripts/crashtest", "--kills", "4", "--seed",
                                          "7", "--build", ZOMBIES_BINARY_DIR, "--max-delay", "6"},
                                         240);
    EXPECT_EQ(result.status, 0) << result.output;
    // A round that ends before its kill restarts too, so restarts may outnumber the kills.
    EXPECT_NE(result.output.find("crashtest: 4 kills, "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(" restarts, 0 lost, 0 damaged"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace gametest
