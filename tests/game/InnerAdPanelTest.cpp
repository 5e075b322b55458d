// The battle's inner-ad panel against the reference server with its inner-ad switch set: each app
// in turn for its own seconds, and a tap reporting the click (and the activation of a pay-per-click
// app).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "game/GameProcess.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

std::string waitFor(const std::string& button) {
    return line(R"({"until": "buttons[)" + button + R"(].enabled", "is": true, "timeout": 25})");
}

std::string dumpTo(const std::filesystem::path& file) {
    return line("{\"dump\": \"" + file.string() + "\"}");
}

// The sample server content with the inner-ad switch set.
std::filesystem::path contentWithInnerAds(const GameProcess& game) {
    const std::filesystem::path content = game.path("content");
    std::filesystem::copy(ZOMBIES_SERVER_CONTENT, content, std::filesystem::copy_options::recursive);
    nlohmann::json server = nlohmann::json::parse(readText(content / "server.json"));
    server["switches"]["inner_ad"] = 1;
    writeText(content / "server.json", server.dump(1));
    return content;
}

int count(const std::string& text, const std::string& what) {
    const std::regex pattern(what);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(InnerAdPanel, ShowsEachAppInTurnAndReportsTheTaps) {
    GameProcess game("inner-ad");
    SampleServer server("", contentWithInnerAds(game).string());
    ASSERT_TRUE(server.isRunning()) << server.log();
    const auto garden = game.path("garden.json"), racer = game.path("racer.json");
    // The sample lists Garden Keeper (20 s, paid per install) and Pumpkin Racer (15 s, per click).
    std::string script =
        line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
        line(R"({"tap": "window.close"})") + waitFor("main.start") + line(R"({"tap": "main.start"})") +
        waitFor("select.scene.1") + line(R"({"tap": "select.scene.1"})") +
        line(R"({"until": "windows[InnerAdLayer].texts[0]", "is": "Garden Keeper", "timeout": 10})") +
        waitFor("battle.innerad") + dumpTo(garden) + line(R"({"tap": "battle.innerad"})") +
        line(R"({"until": "windows[InnerAdLayer].texts[0]", "is": "Pumpkin Racer", "timeout": 25})") +
        waitFor("battle.innerad") + dumpTo(racer) + line(R"({"tap": "battle.innerad"})") +
        line(R"({"at": 40, "quit": true})");
    const GameResult run = game.run(script, {"--server", server.url(), "--seed", "2"}, 180);
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json first = nlohmann::json::parse(readText(garden));
    EXPECT_EQ(first["scene"], "battle");
    EXPECT_EQ(first["windows"][0]["class"], "InnerAdLayer");
    // The reward of the app's reward entry (entry 5 of the sample's reward table).
    EXPECT_EQ(first["windows"][0]["texts"][1], "Install and get 500 coins and 50 crystals");
    const std::string log = server.log();
    // Each app is shown once a cycle (the run may reach the next cycle's first app too).
    EXPECT_GE(count(log, "POST /marketing/inner_ad_show_log.php"), 2) << log;
    EXPECT_EQ(count(log, "POST /marketing/inner_ad_click_log.php"), 2) << log;
    // Only the pay-per-click app reports an activation on its click.
    EXPECT_EQ(count(log, "POST /marketing/inner_ad_active.php"), 1) << log;
    // Both icons came from the server into the data folder.
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "ia_garden.png"));
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "ia_racer.png"));
}

}  // namespace
}  // namespace gametest
