// The challenge mission in the real game: the battle's button opens the mission panel, its
// countdown runs while the player fires, and the dump and the panel agree on the mission in play.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

// The script is read as one JSON object per line, so the newline added here is what keeps two
// joined steps apart.
std::string step(const std::string& json) {
    return json + "\n";
}

// Takes the inside of an object without its braces. The stream prints 8.4 as 8.4 and 7.0 as 7, so
// the times stay short in the script.
std::string at(double seconds, const std::string& what) {
    std::ostringstream out;
    out << "{\"at\": " << seconds << ", " << what << "}\n";
    return out.str();
}

// The result points into the dump passed in, so that dump must outlive it. With no window of the
// class it is null, which callers test before reading.
const nlohmann::json* findWindow(const nlohmann::json& dump, const std::string& cls) {
    for (const auto& w : dump["windows"])
        if (w["class"] == cls) return &w;
    return nullptr;
}

bool hasButton(const nlohmann::json& dump, const std::string& name) {
    for (const auto& b : dump["buttons"])
        if (b["name"] == name) return true;
    return false;
}

TEST(Mission, TheChallengeButtonOpensAPanelWhoseCountdownRunsWhileThePlayerFires) {
    GameProcess game("mission");
    const auto before = game.path("before.json");
    const auto opened = game.path("opened.json");
    const auto later = game.path("later.json");
    std::string script = step(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
                         step(R"({"until": "scene", "is": "battle", "timeout": 15})");
    // The first dump comes half a second before the tap, and the next one 0.6 s after it, when the
    // panel has had time to open.
    script += at(6.5, "\"dump\": \"" + before.string() + "\"");
    script += at(7.0, "\"tap\": \"battle.mission\"");
    script += at(7.6, "\"dump\": \"" + opened.string() + "\"");
    script += at(7.6, "\"screenshot\": \"" + game.path("mission.png").string() + "\"");
    static const int xs[] = {200, 320, 440, 560, 680, 800};
    static const int ys[] = {250, 330, 410, 490};
    int i = 0;
    // Shots go out every 0.4 s from 8.0 until 20.0. The column repeats after six taps and the row
    // after four, so twelve different points are hit before the pattern starts over: tap 7 lands
    // on 320, 490.
    for (double t = 8.0; t < 20.0; t += 0.4, ++i) {
        std::ostringstream tap;
        tap << "\"tap\": [" << xs[i % 6] << ", " << ys[i % 4] << "]";
        script += at(t, tap.str());
    }
    script += at(20.5, "\"dump\": \"" + later.string() + "\"");
    script += at(20.6, "\"quit\": true");
    const GameResult run = game.run(script, {"--offline", "--seed", "9"}, 300);
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json start = nlohmann::json::parse(readText(before));
    ASSERT_EQ(start["scene"], "battle") << start.dump(1);
    EXPECT_TRUE(hasButton(start, "battle.mission"));
    EXPECT_FALSE(start["battle"]["mission"]["playing"].get<bool>());

    const nlohmann::json open = nlohmann::json::parse(readText(opened));
    const nlohmann::json* panel = findWindow(open, "MissionLayer");
    ASSERT_NE(panel, nullptr) << open["windows"].dump(1);
    bool titled = false;
    // A prefix test: rfind from position 0 matches only a text that begins with the word.
    for (const auto& text : (*panel)["texts"])
        titled = titled || text.get<std::string>().rfind("Mission ", 0) == 0;
    EXPECT_TRUE(titled) << panel->dump(1);
    // While the panel is open its button has left the dump, and line by line the end of the test
    // expects the same pairing.
    EXPECT_FALSE(hasButton(open, "battle.mission"));
    EXPECT_TRUE(open["battle"]["mission"]["playing"].get<bool>());
    EXPECT_GT(open["battle"]["mission"]["id"].get<int>(), 0);

    // Twelve seconds of firing later the countdown has run on, or the mission is already done.
    const nlohmann::json end = nlohmann::json::parse(readText(later));
    const auto& mission = end["battle"]["mission"];
    if (mission["playing"].get<bool>()) {
        // The dumps were taken at 7.6 and 20.5, which is 12.9 s apart; half a second of slack
        // covers the frame each one fell on.
        EXPECT_NEAR(open["battle"]["mission"]["left"].get<double>() - mission["left"].get<double>(), 12.9,
                    0.5);
        EXPECT_NE(findWindow(end, "MissionLayer"), nullptr);
    } else {
        // A mission that is over must have taken its panel away and given the button back.
        EXPECT_EQ(findWindow(end, "MissionLayer"), nullptr);
        EXPECT_TRUE(hasButton(end, "battle.mission"));
    }
}

}  // namespace
}  // namespace gametest
