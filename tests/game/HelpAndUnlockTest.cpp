// The help window's tabs on the menu and in a battle, and the window a level-up shows when it opens
// a scene for free, stamped with the game's own clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "game/GameProcess.h"

namespace gametest {
namespace {

constexpr long long kClock = 1766592000;  // the wall clock every run here starts at

std::string line(const std::string& json) {
    return json + "\n";
}

std::string startLine() {
    return "{\"start\": {\"clock\": " + std::to_string(kClock) + "}}\n";
}

std::string waitFor(const std::string& button) {
    return line(R"({"until": "buttons[)" + button + R"(].enabled", "is": true, "timeout": 5})");
}

std::string dumpTo(const std::filesystem::path& file) {
    return line("{\"dump\": \"" + file.string() + "\"}");
}

std::string shotTo(const std::filesystem::path& file) {
    return line("{\"screenshot\": \"" + file.string() + "\"}");
}

// The news of the first visit closed, then the scene selection.
std::string toSelection() {
    return line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
           line(R"({"tap": "window.close"})") + waitFor("main.start") + line(R"({"tap": "main.start"})") +
           waitFor("select.scene.1");
}

// The settings' help box, then the tabs one after the other, each dumped once its list is built.
std::string helpTabs(const std::function<std::filesystem::path(int)>& dump) {
    std::string script = waitFor("settings.help") + line(R"({"tap": "settings.help"})") +
                         line(R"({"until": "windows[0].class", "is": "GameHelp", "timeout": 3})") +
                         waitFor("window.tab.2") + dumpTo(dump(1));
    for (int tab : {2, 3}) {
        script += line("{\"tap\": \"window.tab." + std::to_string(tab) + "\"}");
        script += line(R"({"until": "windows[0].texts[0]", "is": ")" +
                       std::string(tab == 2 ? "Special Zombies" : "Skills") + R"(", "timeout": 3})");
        script += dumpTo(dump(tab));
    }
    return script;
}

std::vector<std::string> helpRows(const std::filesystem::path& file) {
    const nlohmann::json dump = nlohmann::json::parse(readText(file));
    EXPECT_EQ(dump["windows"][0]["class"], "GameHelp");
    std::vector<std::string> rows = dump["windows"][0]["texts"].get<std::vector<std::string>>();
    if (!rows.empty()) rows.erase(rows.begin());  // the tab's own name
    return rows;
}

bool lists(const std::vector<std::string>& rows, const std::string& name) {
    return std::find(rows.begin(), rows.end(), name) != rows.end();
}

TEST(HelpAndUnlock, HelpTabsListTheSpecialZombiesOfTheSceneInPlay) {
    GameProcess game("help-tabs");
    ASSERT_EQ(
        game.run(startLine() + line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"})
            .status,
        0);
    // Scene 5 is open (unlocked a minute before the run).
    editSave(game, [](nlohmann::json& r) { r["bufferSceneUnlockTimePoint"][4] = kClock - 60; });
    auto menu = [&](int tab) { return game.path("menu-tab" + std::to_string(tab) + ".json"); };
    auto battle = [&](int tab) { return game.path("battle-tab" + std::to_string(tab) + ".json"); };
    std::string script = startLine();
    script += line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})");
    script +=
        line(R"({"tap": "window.close"})") + waitFor("main.settings") + line(R"({"tap": "main.settings"})");
    script += helpTabs(menu) + shotTo(game.path("help-skills.png"));
    script += line(R"({"tap": "window.close"})");
    script += line(R"({"until": "windows[0].class", "is": "GameSettings", "timeout": 3})");
    script += waitFor("window.close") + line(R"({"tap": "window.close"})");
    script += waitFor("main.start") + line(R"({"tap": "main.start"})") + waitFor("select.scene.5");
    script +=
        line(R"({"tap": "select.scene.5"})") + line(R"({"until": "scene", "is": "battle", "timeout": 5})");
    script += waitFor("battle.settings") + line(R"({"tap": "battle.settings"})") + helpTabs(battle);
    script += line(R"({"tap": "window.tab.2"})");
    script += line(R"({"until": "windows[0].texts[0]", "is": "Special Zombies", "timeout": 3})");
    script += shotTo(game.path("help-special.png"));
    const GameResult run = game.run(script, {"--offline", "--seed", "3"}, 180);
    ASSERT_EQ(run.status, 0) << run.output;

    // Tab 1: every ordinary zombie; tab 3: the five skills.
    const std::vector<std::string> normal = helpRows(menu(1));
    EXPECT_EQ(normal.size(), 15u);
    EXPECT_TRUE(lists(normal, "Child Zombie"));
    EXPECT_EQ(helpRows(menu(3)), (std::vector<std::string>{"Lock Target", "Auto Shoot", "Fast Shoot",
                                                           "Lock Screen", "Air Strike"}));
    // Tab 2 on the menu: scene 1's, those of every scene ("0") and those whose list holds 1.
    const std::vector<std::string> first = helpRows(menu(2));
    for (const char* name : {"Clown Zombie", "Apple Bomb", "Thief", "Strongman", "Van Trel", "Snow Monster"})
        EXPECT_TRUE(lists(first, name)) << name;
    for (const char* name : {"Goolie", "Monkey King", "Giant"}) EXPECT_FALSE(lists(first, name)) << name;
    EXPECT_EQ(first.size(), 7u);
    // In the battle of scene 5: the Monkey King ("3,5") and the Strongman ("1,2,5,8"); not the Grey
    // Wolf ("3,4,7"), whose list names scene 3.
    const std::vector<std::string> fifth = helpRows(battle(2));
    for (const char* name : {"Monkey King", "Strongman", "Five Faces", "Clown Zombie"})
        EXPECT_TRUE(lists(fifth, name)) << name;
    for (const char* name : {"Grey Wolf", "Van Trel", "Giant"}) EXPECT_FALSE(lists(fifth, name)) << name;
    EXPECT_EQ(nlohmann::json::parse(readText(battle(2)))["sceneId"], 5);
}

// A new player's save one coin of experience short of level 5, whose row opens scene 2 for free.
void oneShotFromLevelFive(GameProcess& game) {
    ASSERT_EQ(
        game.run(startLine() + line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"})
            .status,
        0);
    editSave(game, [](nlohmann::json& r) {
        r["level"] = 4;
        r["exp"] = 2339;
        r["coins"] = 5000;
    });
}

// Into the first scene's battle, and the shot that reaches level 5 and opens scene 2.
std::string levelUpToSceneTwo() {
    return startLine() + toSelection() + line(R"({"tap": "select.scene.1"})") +
           line(R"({"until": "scene", "is": "battle", "timeout": 5})") + waitFor("battle.settings") +
           line(R"({"tap": [512, 420]})") +
           line(R"({"until": "windows[0].class", "is": "UnlockNewSence", "timeout": 5})") +
           waitFor("unlocked.enter");
}

TEST(HelpAndUnlock, ALevelUpThatOpensASceneShowsItAndStampsTheGamesClock) {
    GameProcess game("unlock-new-scene");
    oneShotFromLevelFive(game);
    const auto shown = game.path("shown.json"), entered = game.path("entered.json");
    std::string script = levelUpToSceneTwo() + dumpTo(shown) + shotTo(game.path("unlocked.png")) +
                         line(R"({"tap": "unlocked.enter"})") +
                         line(R"({"until": "sceneId", "is": 2, "timeout": 5})") + dumpTo(entered);
    const GameResult run = game.run(script, {"--offline", "--seed", "5"}, 120);
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json at = nlohmann::json::parse(readText(shown));
    EXPECT_EQ(at["player"]["level"], 5);
    EXPECT_EQ(at["player"]["scenes"], nlohmann::json({1, 2, 11}));
    const std::vector<std::string> texts = at["windows"][0]["texts"].get<std::vector<std::string>>();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "New Scene Unlocked") != texts.end()) << at.dump(1);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Old Town Square") != texts.end()) << at.dump(1);
    EXPECT_EQ(nlohmann::json::parse(readText(entered))["scene"], "battle");
    // The unlock is stamped with the game's clock (the run's start plus some seconds of play), so
    // the three days run out on the same clock the selection counts them on.
    const long long stamp = game.saveRecord()["bufferSceneUnlockTimePoint"][1].get<long long>();
    EXPECT_GE(stamp, kClock);
    EXPECT_LE(stamp, kClock + 60);
}

// Closed instead, the window gives the battle it paused back: the same scene goes on.
TEST(HelpAndUnlock, ClosingTheSceneUnlockedWindowResumesTheBattle) {
    GameProcess game("unlock-new-scene-close");
    oneShotFromLevelFive(game);
    const auto paused = game.path("paused.json"), resumed = game.path("resumed.json");
    const std::string script = levelUpToSceneTwo() + dumpTo(paused) + line(R"({"tap": "window.close"})") +
                               waitFor("battle.settings") + line(R"({"wait": 0.5})") + dumpTo(resumed);
    const GameResult run = game.run(script, {"--offline", "--seed", "5"}, 120);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(nlohmann::json::parse(readText(paused))["battle"]["paused"].get<bool>());
    const nlohmann::json after = nlohmann::json::parse(readText(resumed));
    EXPECT_FALSE(after["battle"]["paused"].get<bool>());
    EXPECT_EQ(after["sceneId"], 1);
    EXPECT_EQ(after["player"]["scenes"], nlohmann::json({1, 2, 11}));
}

}  // namespace
}  // namespace gametest
