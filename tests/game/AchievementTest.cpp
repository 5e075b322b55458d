// Achievements played against the reference server: one reached in a battle (with its notice), one
// the record already held, a claim paid as drops into the wallet, and a new installation on the same
// device account that gets back what was reached and what was paid and claims from the main menu.
#include <gtest/gtest.h>

#include "game/GameProcess.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}
std::string waitFor(const std::string& button) {
    return line(R"({"until": "buttons[)" + button + R"(].enabled", "is": true, "timeout": 10})");
}
std::string dumpTo(const std::filesystem::path& file) {
    return line("{\"dump\": \"" + file.string() + "\"}");
}
std::string shotTo(const std::filesystem::path& file) {
    return line("{\"screenshot\": \"" + file.string() + "\"}");
}
std::string until(const std::string& path, const std::string& value, int seconds = 10) {
    return line("{\"until\": \"" + path + "\", \"is\": " + value +
                ", \"timeout\": " + std::to_string(seconds) + "}");
}
std::string closeNews() {
    return until("windows[0].class", "\"NewsCenter\"", 30) + line(R"({"tap": "window.close"})");
}
// From the main menu into the first scene's battle, its buttons up.
std::string menuToBattle() {
    return waitFor("main.start") + line(R"({"tap": "main.start"})") + waitFor("select.scene.1") +
           line(R"({"tap": "select.scene.1"})") + until("scene", "\"battle\"") + waitFor("battle.settings");
}
std::string toBattle() {
    return closeNews() + menuToBattle();
}
// The trophy, then a claim of `id` once the window is up; the drops have landed when it ends.
std::string claim(int id, const std::string& claimedAfter, const std::filesystem::path& before) {
    return waitFor("achievement.row." + std::to_string(id)) + dumpTo(before) +
           line("{\"tap\": \"achievement.row." + std::to_string(id) + "\"}") +
           until("player.achievements.claimed", claimedAfter) + line(R"({"wait": 4})");
}
nlohmann::json read(const std::filesystem::path& file) {
    return nlohmann::json::parse(readText(file));
}
int coins(const nlohmann::json& dump) {
    return dump["player"]["coins"].get<int>();
}
int crystals(const nlohmann::json& dump) {
    return dump["player"]["crystals"].get<int>();
}

// Dumps every half second while the level-up, its unlock notices and then the achievement's notice
// play; noticeAt() finds the one that shows the notice.
constexpr int kWatchDumps = 14;
std::string noticeWatch(GameProcess& game) {
    std::string steps;
    for (int i = 0; i < kWatchDumps; ++i)
        steps += dumpTo(game.path("watch-" + std::to_string(i) + ".json")) +
                 shotTo(game.path("watch-" + std::to_string(i) + ".png")) + line(R"({"wait": 0.5})");
    return steps;
}
int noticeAt(GameProcess& game, const std::string& text) {
    for (int i = 0; i < kWatchDumps; ++i) {
        const nlohmann::json dump = read(game.path("watch-" + std::to_string(i) + ".json"));
        for (const auto& window : dump["windows"])
            for (const auto& shown : window["texts"])
                if (shown == text) return i;
    }
    return -1;
}

TEST(Achievements, ReachedInBattleClaimedOnceAndBackOnANewInstallation) {
    SampleServer server;
    ASSERT_TRUE(server.isRunning());
    GameProcess first("achievements-first");
    const GameResult setUp =
        first.run(until("windows[0].class", "\"NewsCenter\"", 30) + line(R"({"tap": "window.close"})") +
                      waitFor("login.collect") + line(R"({"tap": "login.collect"})") +
                      until("player.loginDay", "2") + line(R"({"quit": true})"),
                  {"--server", server.url()}, 120);
    ASSERT_EQ(setUp.status, 0) << setUp.output;
    // A save of level 9 one coin short of level 10: "Reach level 5" (24) is held already, "Reach
    // level 10" (25) comes with the first shot.
    editSave(first, [](nlohmann::json& r) {
        r["level"] = 9;
        r["exp"] = 19099;
        r["coins"] = 5000;
    });
    const auto before = first.path("before.json"), after = first.path("after.json");
    const std::string play = toBattle() + until("player.achievements.reached", "[24]") +
                             line(R"({"tap": [512, 420]})") +
                             until("player.achievements.reached", "[24, 25]") + noticeWatch(first) +
                             line(R"({"tap": "battle.level.achievement"})") +
                             until("windows[0].class", "\"AchievementWindow\"") + claim(25, "[25]", before) +
                             dumpTo(after) + shotTo(first.path("claimed.png")) + line(R"({"quit": true})");
    const GameResult played = first.run(play, {"--server", server.url(), "--seed", "4"}, 180);
    ASSERT_EQ(played.status, 0) << played.output;

    const int shown = noticeAt(first, "Achievement reached: Reach level 10");
    EXPECT_GT(shown, 0) << "no notice, or one over the level-up";
    const nlohmann::json paid = read(after);
    EXPECT_EQ(coins(paid) - coins(read(before)), 400) << "the drop of the claim landed once";
    EXPECT_EQ(crystals(paid) - crystals(read(before)), 2);
    EXPECT_EQ(paid["player"]["achievements"]["reached"], nlohmann::json({24}));
    EXPECT_EQ(first.saveRecord()["achievementClaimed"][24], 1);

    // A new installation on the same device: the account brings back 24 to claim and 25 paid.
    GameProcess second("achievements-second");
    // 24 is claimed from the main menu's button (no battle: paid straight into the record), then
    // the battle's trophy shows both paid.
    const auto restored = second.path("restored.json"), claimedHere = second.path("claimed-here.json"),
               beforeHere = second.path("before-here.json"), inBattle = second.path("in-battle.json");
    const std::string replay =
        until("player.achievements.claimed", "[25]", 30) + dumpTo(restored) + closeNews() +
        waitFor("login.collect") + line(R"({"tap": "login.collect"})") +
        until("windows[0].class", "\"MainWindow\"") + line(R"({"wait": 3})") + waitFor("main.achievements") +
        line(R"({"tap": "main.achievements"})") + until("windows[0].class", "\"AchievementWindow\"") +
        claim(24, "[24, 25]", beforeHere) + dumpTo(claimedHere) +
        shotTo(second.path("claimed-from-menu.png")) + line(R"({"tap": "window.close"})") + menuToBattle() +
        line(R"({"tap": "battle.level.achievement"})") + until("windows[0].class", "\"AchievementWindow\"") +
        dumpTo(inBattle) + line(R"({"quit": true})");
    const GameResult replayed = second.run(replay, {"--server", server.url(), "--seed", "4"}, 180);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(read(restored)["player"]["achievements"]["reached"], nlohmann::json({24}));
    EXPECT_EQ(read(restored)["player"]["level"], 1) << "only the achievements come from the account";
    EXPECT_EQ(read(inBattle)["battle"]["spent"], 0) << "the tap on the trophy fired a shot too";
    EXPECT_EQ(read(inBattle)["player"]["achievements"]["claimed"], nlohmann::json({24, 25}));
    const nlohmann::json here = read(claimedHere);
    EXPECT_EQ(coins(here) - coins(read(beforeHere)), 150);
    EXPECT_EQ(crystals(here) - crystals(read(beforeHere)), 1);
    EXPECT_EQ(server.accountCount(), 1);
}

}  // namespace
}  // namespace gametest
