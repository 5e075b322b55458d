// The lucky wheel and the scale game in the real game: opened on a battle as a clown kill and a
// reward box open them, played through their buttons, paying what they show once.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameProcess.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

std::string at(double t, const std::string& step) {
    std::ostringstream out;
    out << "{\"at\": " << t << ", " << step << "}\n";
    return out.str();
}

std::string file(const char* kind, const std::filesystem::path& path) {
    return std::string("\"") + kind + "\": \"" + path.string() + "\"";
}

const char* const kIntoBattle =
    "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 10}\n"
    "{\"tap\": \"main.start\"}\n"
    "{\"until\": \"scene\", \"is\": \"battle\", \"timeout\": 5}\n";

nlohmann::json load(const std::filesystem::path& path) {
    return nlohmann::json::parse(readText(path));
}

// Three free spins, then a paid one at the first price; the back key during a spin changes
// nothing; closing pays the pot into the battle as a coin drop.
TEST(MiniGames, LuckyWheelFreeSpinsThenCrystalsAndThePotPaidOnce) {
    GameProcess game("lucky-wheel");
    std::string script = kIntoBattle + at(7, R"("minigame": "wheel")") +
                         line(R"({"until": "battle.wheel.spins", "is": 0, "timeout": 6})") +
                         at(11, file("dump", game.path("open.json")));
    for (int spin = 0; spin < 4; ++spin) {
        script += line(R"({"tap": "wheel.spin"})");
        if (spin == 0) {
            script += line(R"({"until": "battle.wheel.spinning", "is": true, "timeout": 1})");
            script += line(R"({"key": "back"})");
            script += line(R"({"until": "battle.wheel.spins", "is": 1, "timeout": 1})");
            script += line("{" + file("screenshot", game.path("wheel-spin.png")) + "}");
            script += line("{" + file("dump", game.path("spinning.json")) + "}");
        }
        script += line(R"({"until": "battle.wheel.spinning", "is": false, "timeout": 15})");
        script += line("{" + file("dump", game.path("spin" + std::to_string(spin + 1) + ".json")) + "}");
    }
    script += line("{" + file("screenshot", game.path("wheel-result.png")) + "}");
    script += line(R"({"tap": "wheel.close"})");
    script += line(R"({"until": "windows[0].class", "is": "GameSceneEdgeMsgBox", "timeout": 3})");
    script += line("{" + file("dump", game.path("closed-now.json")) + "}");
    // The last step waits on purpose for a value the balance never has: it ends the run 5 s
    // later (status 3) with the final dump, the coin drop landed.
    const GameResult result = game.run(script + line(R"({"until": "player.coins", "is": -1, "timeout": 5})"),
                                       {"--offline", "--seed", "11"}, 240);
    ASSERT_EQ(result.status, 3) << result.output;
    ASSERT_NE(result.output.find("\"player.coins\" is not -1"), std::string::npos) << result.output;

    const nlohmann::json open = load(game.path("open.json"));
    ASSERT_TRUE(open["battle"].contains("wheel")) << open.dump(1);
    EXPECT_EQ(open["battle"]["wheel"]["freeLeft"], 3);
    EXPECT_EQ(open["battle"]["wheel"]["price"], 0);
    EXPECT_EQ(open["windows"][0]["class"], "Luckywheel");
    const long long crystals = open["player"]["crystals"], coins = open["player"]["coins"];

    const nlohmann::json spinning = load(game.path("spinning.json"));
    EXPECT_EQ(spinning["windows"][0]["class"], "Luckywheel") << "the back key opened a box over the wheel";
    EXPECT_TRUE(spinning["battle"]["wheel"]["spinning"].get<bool>());
    for (const auto& b : spinning["buttons"])
        EXPECT_NE(b["name"], "battle.settings") << "the battle takes taps";

    const int prices[] = {0, 0, 5, 10};
    for (int spin = 0; spin < 4; ++spin) {
        const nlohmann::json after = load(game.path("spin" + std::to_string(spin + 1) + ".json"));
        EXPECT_EQ(after["battle"]["wheel"]["spins"], spin + 1);
        EXPECT_EQ(after["battle"]["wheel"]["price"], prices[spin]) << "after spin " << spin + 1;
        EXPECT_EQ(after["player"]["crystals"].get<long long>(), crystals - (spin == 3 ? 5 : 0));
        EXPECT_GE(after["battle"]["wheel"]["selected"].get<int>(), 0);
    }
    const nlohmann::json last = load(game.path("spin4.json"));
    const long long pot = last["battle"]["wheel"]["pot"];
    EXPECT_EQ(last["player"]["coins"].get<long long>(), coins) << "the pot is paid only at closing";

    const nlohmann::json closed = load(game.path("closed-now.json"));
    EXPECT_FALSE(closed["battle"].contains("wheel"));
    const nlohmann::json& end = result.dump;
    EXPECT_EQ(end["player"]["coins"].get<long long>(), coins + pot) << end.dump(1);
}

}  // namespace
}  // namespace gametest
