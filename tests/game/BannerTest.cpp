// The main menu's promotional banner against the reference server: shown only while the server's
// switch 0 (app_store_review_ad) is set; pressing it asks the host for the maker's web page, its
// close button takes it away.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameProcess.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

std::string dumpTo(const std::filesystem::path& file) {
    return line("{\"dump\": \"" + file.string() + "\"}");
}

// The sample server content with the banner's switch as given.
std::filesystem::path contentWithBanner(const GameProcess& game, int on) {
    const std::filesystem::path content = game.path("content");
    std::filesystem::copy(ZOMBIES_SERVER_CONTENT, content, std::filesystem::copy_options::recursive);
    nlohmann::json server = nlohmann::json::parse(readText(content / "server.json"));
    server["switches"]["app_store_review_ad"] = on;
    writeText(content / "server.json", server.dump(1));
    return content;
}

// From the first start to the main menu with the news and the day's login reward closed.
const std::string kToTheMenu =
    line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 30})") +
    line(R"({"tap": "window.close"})") +
    line(R"({"until": "buttons[login.collect].enabled", "is": true, "timeout": 10})") +
    line(R"({"tap": "login.collect"})") +
    line(R"({"until": "buttons[main.start].enabled", "is": true, "timeout": 10})");

bool hasButton(const nlohmann::json& dump, const std::string& name) {
    for (const auto& button : dump["buttons"])
        if (button["name"] == name) return true;
    return false;
}

TEST(Banner, ShownUnderTheServersSwitchItOpensTheMakersPageAndCloses) {
    GameProcess game("banner-on");
    SampleServer server("", contentWithBanner(game, 1).string());
    ASSERT_TRUE(server.isRunning());
    const auto shown = game.path("shown.json"), closed = game.path("closed.json");
    const std::string script =
        kToTheMenu + line(R"({"until": "buttons[main.banner].enabled", "is": true, "timeout": 10})") +
        dumpTo(shown) + line(R"({"tap": "main.banner"})") + line(R"({"tap": "main.banner.close"})") +
        line(R"({"wait": 0.5})") + dumpTo(closed) + line(R"({"quit": true})");
    const GameResult result = game.run(script, {"--server", server.url()}, 180);
    ASSERT_EQ(result.status, 0) << result.output;

    const nlohmann::json before = nlohmann::json::parse(readText(shown));
    EXPECT_TRUE(hasButton(before, "main.banner.close"));
    EXPECT_EQ(before["layout"], nlohmann::json::array()) << before["layout"].dump(1);
    // The desktop host opens no browser; the banner asked it for the page all the same.
    EXPECT_NE(result.output.find("[ourBannerLayer] opening https://"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("not opened: this host has no browser"), std::string::npos);
    const nlohmann::json after = nlohmann::json::parse(readText(closed));
    EXPECT_FALSE(hasButton(after, "main.banner")) << "the banner stayed after its close button";
    EXPECT_TRUE(hasButton(after, "main.start"));
}

TEST(Banner, HiddenWhileTheSwitchIsOff) {
    GameProcess game("banner-off");
    SampleServer server("", contentWithBanner(game, 0).string());
    ASSERT_TRUE(server.isRunning());
    const auto menu = game.path("menu.json");
    const GameResult result =
        game.run(kToTheMenu + line(R"({"wait": 1})") + dumpTo(menu) + line(R"({"quit": true})"),
                 {"--server", server.url()}, 180);
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json dump = nlohmann::json::parse(readText(menu));
    EXPECT_TRUE(dump["client"]["loginDone"].get<bool>());
    EXPECT_FALSE(hasButton(dump, "main.banner"));
}

}  // namespace
}  // namespace gametest
