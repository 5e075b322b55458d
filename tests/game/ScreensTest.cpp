// The menu screens in the real game: the scene selection's order and its timed unlocks, the
// settings window on the menu and in a battle, the news without network.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameProcess.h"

namespace gametest {
namespace {

constexpr long long kClock = 1766592000;  // the wall clock every run here starts at

std::string line(const std::string& json) {
    return json + "\n";
}

std::string at(double seconds, const std::string& body) {
    std::ostringstream out;
    out << "{\"at\": " << seconds << ", " << body << "}\n";
    return out.str();
}

std::string startLine() {
    return "{\"start\": {\"clock\": " + std::to_string(kClock) + "}}\n";
}

// The news of the first visit closed, then the menu's start button.
std::string toSelection() {
    return line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
           line(R"({"tap": "window.close"})") +
           line(R"({"until": "buttons[main.start].enabled", "is": true, "timeout": 5})") +
           line(R"({"tap": "main.start"})") +
           line(R"({"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5})");
}

bool hasButton(const nlohmann::json& dump, const std::string& name) {
    for (const auto& b : dump["buttons"])
        if (b["name"] == name) return true;
    return false;
}

// Rewrites the save file of `game` with `edit` applied to its record.
void editSave(GameProcess& game, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json record = game.saveRecord();
    ASSERT_FALSE(record.is_null());
    edit(record);
    const auto json = game.path("record.json");
    writeText(json, record.dump());
    const GameResult written = runProgram({ZOMBIES_SAVETOOL_PROGRAM, "write", json.string(),
                                           (game.dataDir() / "PlayerDataFile.flist").string()},
                                          60);
    ASSERT_EQ(written.status, 0) << written.output;
}

TEST(Screens, SelectionOrdersScenesRunsOutTimedUnlocksAndSettingsKnowWhereTheyAre) {
    GameProcess game("screens-select");
    // A first run makes the save file; then scenes 3 and 5 were unlocked before, and the unlock of
    // scene 3 is 12 s short of three days old when the next run starts.
    ASSERT_EQ(
        game.run(startLine() + line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"})
            .status,
        0);
    editSave(game, [](nlohmann::json& r) {
        r["hadUnlockScene"][2] = 1;
        r["hadUnlockScene"][4] = 1;
        r["bufferSceneUnlockTimePoint"][2] = kClock - 259200 + 12;
    });
    const auto ring = game.path("ring.json"), locked = game.path("locked.json");
    const auto menuSettings = game.path("menu-settings.json"),
               battleSettings = game.path("battle-settings.json");
    const auto back = game.path("back.json");
    std::string script = startLine() + toSelection();
    script += at(11.2, "\"dump\": \"" + ring.string() + "\"");
    script += at(11.2, "\"screenshot\": \"" + game.path("select.png").string() + "\"");
    script += at(12.3, "\"dump\": \"" + locked.string() + "\"");
    script += at(12.4, R"("tap": "select.scene.3")");  // a locked tile starts nothing
    script += at(13.0, R"("key": "back")");
    script += at(14.5, R"("tap": "main.settings")");
    script += at(15.5, "\"dump\": \"" + menuSettings.string() + "\"");
    script += at(15.5, "\"screenshot\": \"" + game.path("settings.png").string() + "\"");
    script += at(15.6, R"("tap": "window.close")");
    script += at(16.5, R"("tap": "main.start")");
    script += at(17.5, R"("tap": "select.scene.1")");
    script += line(R"({"until": "scene", "is": "battle", "timeout": 5})");
    script += at(23.0, R"("tap": "battle.settings")");
    script += at(24.0, "\"dump\": \"" + battleSettings.string() + "\"");
    script += at(24.0, "\"screenshot\": \"" + game.path("battle-settings.png").string() + "\"");
    script += at(24.1, R"("tap": "settings.main")");
    script += line(R"({"until": "buttons[box.ok].enabled", "is": true, "timeout": 3})");
    script += line(R"({"tap": "box.ok"})");
    script += line(R"({"until": "scene", "is": "select", "timeout": 5})");
    script += line("{\"dump\": \"" + back.string() + "\"}");
    const GameResult run = game.run(script, {"--offline", "--seed", "4"}, 240);
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json ringDump = nlohmann::json::parse(readText(ring));
    ASSERT_EQ(ringDump["scene"], "select");
    const nlohmann::json& tiles = ringDump["windows"][0]["texts"];
    const int expected[] = {1, 11, 3, 5, 2, 4, 6, 7, 8, 9, 10, 12};
    ASSERT_EQ(tiles.size(), std::size(expected)) << tiles.dump(1);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i].get<std::string>().rfind("scene " + std::to_string(expected[i]) + " ", 0), 0u)
            << i << ": " << tiles[i];
    EXPECT_NE(tiles[2].get<std::string>().find(": 1 s left"), std::string::npos) << tiles[2];
    EXPECT_NE(tiles[3].get<std::string>().find(": locked"), std::string::npos) << tiles[3];
    EXPECT_EQ(ringDump["player"]["scenes"], nlohmann::json({1, 3, 11}));

    const nlohmann::json lockedDump = nlohmann::json::parse(readText(locked));
    EXPECT_NE(lockedDump["windows"][0]["texts"][2].get<std::string>().find(": locked"), std::string::npos);
    EXPECT_EQ(lockedDump["player"]["scenes"], nlohmann::json({1, 11}));

    const nlohmann::json onMenu = nlohmann::json::parse(readText(menuSettings));
    EXPECT_EQ(onMenu["windows"][0]["class"], "GameSettings");
    EXPECT_TRUE(hasButton(onMenu, "settings.contact"));
    EXPECT_FALSE(hasButton(onMenu, "settings.main"));
    const nlohmann::json inBattle = nlohmann::json::parse(readText(battleSettings));
    EXPECT_EQ(inBattle["scene"], "battle");
    EXPECT_EQ(inBattle["windows"][0]["class"], "GameSettings");
    EXPECT_TRUE(hasButton(inBattle, "settings.main"));
    EXPECT_EQ(nlohmann::json::parse(readText(back))["scene"], "select");
    // The lock of scene 3 is in the save file too.
    EXPECT_EQ(game.saveRecord()["bufferSceneUnlockTimePoint"][2], 0);
}

TEST(Screens, NewsWithoutNetworkSaysThereIsNone) {
    GameProcess game("screens-news");
    const auto news = game.path("news.json");
    const GameResult run =
        game.run(line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
                     at(4.0, "\"dump\": \"" + news.string() + "\"") +
                     at(4.0, "\"screenshot\": \"" + game.path("news.png").string() + "\""),
                 {"--offline"});
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = nlohmann::json::parse(readText(news));
    EXPECT_EQ(dump["windows"][0]["texts"],
              nlohmann::json({"News Center", "No news today. Have fun defending your garden!"}));
}

}  // namespace
}  // namespace gametest
