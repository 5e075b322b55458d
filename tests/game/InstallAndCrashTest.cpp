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
    // Staged as a distribution package builds it: DESTDIR holds PREFIX.
    const fs::path stage = game.path("stage");
    const fs::path prefix = stage / "usr";
    const GameResult installed =
        runProgram({ZOMBIES_CMAKE_COMMAND, "--install", ZOMBIES_BINARY_DIR, "--prefix", "/usr"}, 120,
                   {"DESTDIR=" + stage.string()});
    ASSERT_EQ(installed.status, 0) << installed.output;
    const char* const expected[] = {"bin/zombies",
                                    "bin/zombies-server",
                                    "bin/respack",
                                    "bin/savetool",
                                    "bin/simulate",
                                    "bin/economy",
                                    "share/zombies/XMLDocuments/Simple_PlistResInfo.xml",
                                    "share/zombies-server/content/server.json",
                                    "share/applications/zombies.desktop",
                                    "share/icons/hicolor/48x48/apps/zombies.png",
                                    "share/icons/hicolor/256x256/apps/zombies.png",
                                    "share/icons/hicolor/scalable/apps/zombies.svg"};
    for (const char* file : expected) EXPECT_TRUE(fs::exists(prefix / file)) << file;
    // The manual pages come with help2man (scripts/install-deps); a build without it has none.
    if (fs::exists(ZOMBIES_BINARY_DIR "/man")) {
        for (const char* page :
             {"man6/zombies.6", "man1/zombies-server.1", "man1/simulate.1", "man1/savetool.1"})
            EXPECT_TRUE(fs::exists(prefix / "share/man" / page)) << page;
    }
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

TEST(Install, TheToolsAloneNameTheInstalledPackageTheyMiss) {
    GameProcess game("install-tools");
    const fs::path stage = game.path("stage");
    const GameResult installed = runProgram({ZOMBIES_CMAKE_COMMAND, "--install", ZOMBIES_BINARY_DIR,
                                             "--prefix", "/opt/zombies", "--component", "tools"},
                                            120, {"DESTDIR=" + stage.string()});
    ASSERT_EQ(installed.status, 0) << installed.output;
    EXPECT_FALSE(fs::exists(stage / "opt/zombies/bin/zombies"));
    const GameResult simulated =
        runProgram({"/bin/sh", "-c",
                    "unset ZOMBIES_RESOURCES && '" + (stage / "opt/zombies/bin/simulate").string() + "'"},
                   60);
    EXPECT_EQ(simulated.status, 2) << simulated.output;
    EXPECT_NE(simulated.output.find("opt/zombies/share/zombies/XMLDocuments/Simple_PlistResInfo.xml"),
              std::string::npos)
        << simulated.output;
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
