// The newcomer guide's skill-card cover in the real game: after the tenth shot of a new player the
// card flies to its button and a dark cover frames it, with the guide's words; a tap on the dark part does
// nothing, a tap on the button in the lit hole arms the air strike and takes the cover away.
#include <gtest/gtest.h>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

std::string dumpTo(const std::filesystem::path& path) {
    return line(R"({"dump": ")" + path.string() + R"("})");
}

bool hasWindow(const nlohmann::json& dump, const std::string& cls) {
    for (const auto& window : dump["windows"])
        if (window["class"] == cls) return true;
    return false;
}

TEST(Guide, TheSkillCardCoverPassesOnlyATouchInItsHole) {
    GameProcess game("card-cover");
    std::string script = line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
                         line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})");
    for (int shot = 0; shot < 10; ++shot) script += line(R"({"tap": [512, 420]})");
    script += line(R"({"until": "windows[0].class", "is": "GameGuideCoverLayer", "timeout": 5})") +
              dumpTo(game.path("cover.json")) + line(R"({"tap": [300, 400]})") +
              line(R"({"tap": [600, 300]})") + dumpTo(game.path("dark.json")) +
              line(R"({"tap": "battle.airstrike"})") + dumpTo(game.path("hole.json")) +
              line(R"({"quit": true})");
    const GameResult result = game.run(script, {"--offline", "--seed", "5"}, 180);
    ASSERT_EQ(result.status, 0) << result.output;

    const nlohmann::json cover = nlohmann::json::parse(readText(game.path("cover.json")));
    EXPECT_EQ(cover["battle"]["stats"]["fire"], 10);
    EXPECT_EQ(cover["battle"]["skills"]["cards"], 1);
    // The cover says what the button does, in the guide's own words.
    ASSERT_EQ(cover["windows"][0]["texts"].size(), 1u) << cover["windows"][0].dump();
    EXPECT_EQ(cover["windows"][0]["texts"][0].get<std::string>().rfind("You found an air strike card!", 0),
              0u);
    const nlohmann::json dark = nlohmann::json::parse(readText(game.path("dark.json")));
    EXPECT_TRUE(hasWindow(dark, "GameGuideCoverLayer"));
    EXPECT_EQ(dark["battle"]["stats"]["fire"], 10) << "a tap on the dark part fired";
    EXPECT_FALSE(dark["battle"]["skills"]["airStrikeArmed"].get<bool>());
    const nlohmann::json hole = nlohmann::json::parse(readText(game.path("hole.json")));
    EXPECT_FALSE(hasWindow(hole, "GameGuideCoverLayer")) << "the cover stayed";
    EXPECT_TRUE(hole["battle"]["skills"]["airStrikeArmed"].get<bool>())
        << "the button under the hole was not pressed";
    EXPECT_EQ(hole["battle"]["stats"]["fire"], 10) << "the press fired a shot too";
}

}  // namespace
}  // namespace gametest
