// The real game's start: offline, against the reference server, against no server, and leaving it
// from the main menu.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "game/GameProcess.h"

namespace gametest {
namespace {

// The main menu is up: its window is there (the news of the first visit may cover its buttons).
bool menuShown(const nlohmann::json& dump) {
    for (const auto& w : dump["windows"])
        if (w["class"] == "MainWindow") return true;
    return false;
}

// Pixels of the coin counter's digits (lighter than the box's dark inside, also under the mask of
// a window) in a 1280 x 720 screenshot.
int counterDigitPixels(const std::filesystem::path& screenshot) {
    engine::RefPtr<engine::Image> image(engine::Image::createWithFile(screenshot.string()));
    if (!image || image->getWidth() != 1280) return -1;
    int lit = 0;
    for (int y = 18; y < 40; ++y)
        for (int x = 120; x < 222; ++x)
            if (image->getPixel(x, y).r > 50) ++lit;
    return lit;
}

bool hasButton(const nlohmann::json& dump, const std::string& name) {
    return std::any_of(dump["buttons"].begin(), dump["buttons"].end(),
                       [&](const nlohmann::json& b) { return b["name"] == name; });
}

// Waits for the main menu (after the overlay, its closing animation and the 1.1 s fade) and dumps.
std::string toMainMenu(const std::filesystem::path& atMain, double timeout = 10) {
    return "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": " + std::to_string(timeout) +
           "}\n"
           "{\"dump\": \"" +
           atMain.string() + "\"}\n";
}

TEST(Boot, AFirstStartOfflineReachesTheMainMenuAfterTheLoadingAnimation) {
    GameProcess game("boot-offline");
    const auto loading = game.path("loading.json");
    const auto atMain = game.path("main.json");
    const GameResult result = game.run(
        "{\"at\": 2.3, \"dump\": \"" + loading.string() + "\"}\n" + toMainMenu(atMain), {"--offline"});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json before = nlohmann::json::parse(readText(loading));
    EXPECT_EQ(before["scene"], "loading");
    EXPECT_EQ(before["client"]["netUsable"], false);
    const nlohmann::json main = nlohmann::json::parse(readText(atMain));
    // 2.4 s of loading overlay, 0.5 s of its closing animation, the 1.1 s fade.
    EXPECT_NEAR(main["time"].get<double>(), 4.0, 0.15);
    EXPECT_TRUE(menuShown(main)) << main.dump(1);
    EXPECT_EQ(main["player"]["coins"], 1000);
    EXPECT_EQ(main["player"]["level"], 1);
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "PlayerDataFile.flist"));
}

TEST(Boot, AWideFrameFitsTheMenuAndItsButtonsStillTakeTaps) {
    GameProcess game("boot-wide");
    const auto atMain = game.path("main.json");
    const auto shot = game.path("main.png");
    const GameResult result =
        game.run(toMainMenu(atMain) +
                     "{\"until\": \"windows[0].class\", \"is\": \"NewsCenter\", \"timeout\": 3}\n"
                     "{\"screenshot\": \"" +
                     shot.string() +
                     "\"}\n"
                     "{\"tap\": \"window.close\"}\n"
                     "{\"until\": \"buttons[main.settings].enabled\", \"is\": true, \"timeout\": 3}\n"
                     "{\"tap\": \"main.settings\"}\n"
                     "{\"key\": \"back\"}\n"
                     "{\"until\": \"windows[0].class\", \"is\": \"TransparentMsgBox\", \"timeout\": 3}\n",
                 {"--offline", "--size", "1280x720"});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json main = nlohmann::json::parse(readText(atMain));
    ASSERT_TRUE(menuShown(main));
    for (const auto& b : main["buttons"]) {
        const double x = b["x"].get<double>() + b["w"].get<double>() / 2;
        const double y = b["y"].get<double>() + b["h"].get<double>() / 2;
        EXPECT_TRUE(x > 0 && x < 1280 && y > 0 && y < 720) << b.dump();
    }
    // The 1000 coins are drawn: at this frame's content scale (768 / 720) the digit windows once
    // reached a hair past their strip's edge and the whole counter vanished.
    EXPECT_GT(counterDigitPixels(shot), 40);
}

TEST(Boot, WithTheServerItWaitsForTheLoginAndASecondStartUsesTheSameAccount) {
    SampleServer server;
    ASSERT_TRUE(server.isRunning()) << server.log();
    GameProcess game("boot-online");
    std::string userId;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const auto atMain = game.path("main-" + std::to_string(start) + ".json");
        // The loading scene waits under a second for the server; on a busy machine the login reply may
        // come after the menu, where it is still taken.
        const GameResult result = game.run(
            toMainMenu(game.path("menu.json"), 30) + "{\"at\": 12, \"dump\": \"" + atMain.string() + "\"}\n",
            {"--server", server.url()});
        ASSERT_EQ(result.status, 0) << result.output;
        const nlohmann::json main = nlohmann::json::parse(readText(atMain));
        EXPECT_EQ(main["client"]["loginDone"], true);
        EXPECT_EQ(main["client"]["resCheckDone"], true);
        ASSERT_NE(main["client"]["userId"], "0") << result.output;
        if (start == 0) userId = main["client"]["userId"];
        EXPECT_EQ(main["client"]["userId"], userId);
    }
    EXPECT_EQ(server.accountCount(), 1);
    EXPECT_NE(server.log().find("res_version.php"), std::string::npos);
}

TEST(Boot, WithoutAServerTheMainMenuStillComes) {
    // A loopback port bound but never listening refuses every connection at once.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    GameProcess game("boot-no-server");
    const auto atMain = game.path("main.json");
    const GameResult result = game.run(toMainMenu(atMain, 20), {"--server", url});
    close(fd);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(menuShown(nlohmann::json::parse(readText(atMain))));
}

TEST(Boot, ADamagedSaveStillReachesTheMainMenuWithANewPlayer) {
    GameProcess game("boot-damaged-save");
    writeText(game.dataDir() / "PlayerDataFile.flist",
              std::string("newStorage\0garbage that is no record", 36));
    const auto atMain = game.path("main.json");
    const GameResult result = game.run(toMainMenu(atMain), {"--offline"});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(nlohmann::json::parse(readText(atMain))["player"]["coins"], 1000);
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "PlayerDataFile.flist.damaged"));
}

TEST(Boot, ADamagedSheetInThePackageIsNamedToThePlayerAndTheMenuStillOpens) {
    GameProcess game("boot-damaged-package");
    const std::filesystem::path package = game.path("package");
    std::filesystem::copy(ZOMBIES_RESOURCES_DIR, package, std::filesystem::copy_options::recursive);
    const char* damaged = "UIElement/UIpng/MainMenuRes.png";  // holds the start button
    {
        std::fstream sheet(package / damaged, std::ios::in | std::ios::out | std::ios::binary);
        sheet.seekp(300);
        sheet.put('\x5A');
    }
    const auto atBox = game.path("box.json");
    const auto script = game.path("script.txt");
    const auto atMain = game.path("main.json");
    writeText(script,
              "{\"until\": \"buttons[box.ok].enabled\", \"is\": true, \"timeout\": 10}\n"
              "{\"dump\": \"" +
                  atBox.string() +
                  "\"}\n"
                  "{\"tap\": \"box.ok\"}\n" +
                  toMainMenu(atMain));
    const GameResult result = runProgram({ZOMBIES_GAME_PROGRAM, "--headless", "--offline", "--data-dir",
                                          game.dataDir().string(), "--script", script.string()},
                                         120, {"ZOMBIES_RESOURCES=" + package.string()});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json dump = nlohmann::json::parse(readText(atBox));
    EXPECT_EQ(dump["scene"], "loading");                              // the loading waits for the player's OK
    EXPECT_TRUE(menuShown(nlohmann::json::parse(readText(atMain))));  // the rest of the package loaded
    bool told = false;
    for (const auto& w : dump["windows"])
        for (const auto& text : w["texts"])
            if (text.get<std::string>().find(std::string("A game file is damaged: ") + damaged) == 0)
                told = true;
    EXPECT_TRUE(told) << dump["windows"].dump();
    size_t lines = 0;
    for (size_t at = result.output.find(damaged); at != std::string::npos;
         at = result.output.find(damaged, at + 1))
        if (result.output.compare(at + std::strlen(damaged), 11, " is damaged") == 0) ++lines;
    EXPECT_EQ(lines, 1u) << result.output;
}

TEST(Boot, TheBackKeyAsksAndConfirmingEndsTheGameWithTheSaveWritten) {
    GameProcess game("boot-exit");
    const auto asked = game.path("asked.json");
    const GameResult result =
        game.run("{\"start\": {\"uptime\": 9000}}\n" + toMainMenu(game.path("main.json")) +
                     "{\"key\": \"back\"}\n"
                     "{\"until\": \"buttons[box.ok].enabled\", \"is\": true, \"timeout\": 3}\n"
                     "{\"dump\": \"" +
                     asked.string() +
                     "\"}\n"
                     "{\"tap\": \"box.ok\"}\n"
                     "{\"at\": 30, \"quit\": true}\n",
                 {"--offline"});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json question = nlohmann::json::parse(readText(asked));
    ASSERT_FALSE(question["windows"].empty());
    EXPECT_EQ(question["windows"][0]["class"], "TransparentMsgBox");
    EXPECT_FALSE(hasButton(question, "main.start"));  // the question is modal
    // The game ended itself, long before the script's own end.
    EXPECT_LT(result.dump["time"].get<double>(), 10.0);
    const nlohmann::json record = game.saveRecord();
    ASSERT_TRUE(record.is_object());
    const int endedAt = 9000 + static_cast<int>(result.dump["time"].get<double>());
    EXPECT_NEAR(record["offlineTime"].get<int>(), endedAt, 1);
}

TEST(Boot, TheGalleryShowsItsExhibitsAndOpensOne) {
    GameProcess game("gallery");
    const auto index = game.path("index.json");
    const GameResult result =
        game.run("{\"at\": 0.5, \"dump\": \"" + index.string() +
                     "\"}\n"
                     "{\"at\": 0.5, \"tap\": \"gallery.window.title\"}\n"
                     "{\"until\": \"buttons[window.close].enabled\", \"is\": true, \"timeout\": 3}\n",
                 {"--offline", "--gallery"});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json before = nlohmann::json::parse(readText(index));
    EXPECT_EQ(before["scene"], "gallery");
    EXPECT_TRUE(hasButton(before, "gallery.box.notice"));
    EXPECT_EQ(result.dump["windows"][0]["class"], "WindowsA");
    EXPECT_FALSE(hasButton(result.dump, "gallery.box.notice"));  // under the window now
}

}  // namespace
}  // namespace gametest
