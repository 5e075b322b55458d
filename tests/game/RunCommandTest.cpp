// scripts/run, the first command of the README, on the programs of this build: without a display it
// plays its scripted minute headless as a new player against a server of its own; with one (a
// virtual display here) it opens the game in a window.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameProcess.h"

namespace gametest {
namespace {

const std::string kRunScript = ZOMBIES_SOURCE_DIR "/scripts/run";

nlohmann::json loadDump(const std::filesystem::path& path) {
    return nlohmann::json::parse(readText(path), nullptr, false);
}

TEST(RunCommand, WithoutADisplayThePlayedMinuteEndsWellInABattle) {
    GameProcess home("run-headless");
    const GameResult run =
        runProgram({"/bin/bash", kRunScript, "--build", ZOMBIES_BINARY_DIR}, 240,
                   {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=" + home.dataDir().string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::filesystem::path out = std::filesystem::path(ZOMBIES_BINARY_DIR) / "run";
    EXPECT_NE(run.output.find("run: screenshot written to " + (out / "screenshot.png").string()),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(out / "screenshot.png"));

    // The news and the daily login were closed: the menu is bare, the first day's coins are paid.
    const nlohmann::json menu = loadDump(out / "5-main-menu.json");
    ASSERT_TRUE(menu.is_object()) << run.output;
    ASSERT_EQ(menu["windows"].size(), 1u) << menu["windows"].dump(1);
    EXPECT_EQ(menu["windows"][0]["class"], "MainWindow");
    EXPECT_EQ(menu["player"]["loginDay"], 2) << "the daily reward was not collected";
    EXPECT_TRUE(menu["client"]["loginDone"].get<bool>());

    const nlohmann::json battle = loadDump(out / "9-battle.json");
    ASSERT_TRUE(battle.is_object()) << run.output;
    EXPECT_EQ(battle["scene"], "battle");
    EXPECT_EQ(battle["battle"]["stats"]["fire"], 6) << battle["battle"]["stats"].dump();
    // The run is a new player's every time: the player's own folder is left alone.
    EXPECT_FALSE(std::filesystem::exists(home.dataDir() / "zombies"));
}

TEST(RunCommand, WithADisplayTheGameOpensItsWindowAgainstTheServer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "not under the sanitizers: LeakSanitizer's tracer crashes after a virtual-display run";
#endif
    const char* xvfbRun = "/usr/bin/xvfb-run";
    if (!std::filesystem::exists(xvfbRun)) GTEST_SKIP() << "no xvfb-run (scripts/install-deps installs it)";
    GameProcess home("run-window");
    const GameResult run = runProgram({xvfbRun, "-a", "/bin/bash", kRunScript, "--build", ZOMBIES_BINARY_DIR,
                                       "--port", "0", "--seconds", "3"},
                                      120, {"XDG_DATA_HOME=" + home.dataDir().string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("run: game server at http://127.0.0.1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(from --server)"), std::string::npos)
        << "the game did not take the server's address";
    // The window's game plays in the player's own folder, the server's database beside it.
    EXPECT_TRUE(std::filesystem::exists(home.dataDir() / "zombies" / "PlayerDataFile.flist"));
    EXPECT_TRUE(std::filesystem::exists(home.dataDir() / "zombies" / "server" / "server.log"));
}

}  // namespace
}  // namespace gametest
