// Half a minute of battle in the real game: entered from the main menu, firing at the field, catching
// zombies; the coins add up, and the save file, the level and the statistics agree after a restart.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

std::string dumpAt(double at, const std::filesystem::path& file) {
    std::ostringstream out;
    out << "{\"at\": " << at << ", \"dump\": \"" << file.string() << "\"}\n";
    return out.str();
}

// Taps every 0.2 s from `from` to `to` across the rows the zombies walk on.
std::string sweep(double from, double to) {
    static const int xs[] = {180, 300, 420, 540, 660, 780, 860, 240, 480, 720};
    static const int ys[] = {230, 310, 390, 470, 270, 350, 430};
    std::ostringstream out;
    int i = 0;
    for (double at = from; at < to; at += 0.2, ++i)
        out << "{\"at\": " << at << ", \"tap\": [" << xs[i % 10] << ", " << ys[i % 7] << "]}\n";
    return out.str();
}

// A new player's tenth shot drops the first air-strike card, and the guide's cover holds fire
// until its button is pressed; the next tap on the field launches the strike.
std::string pressTheFirstCard() {
    return line(R"({"until": "windows[0].class", "is": "GameGuideCoverLayer", "timeout": 10})") +
           line(R"({"tap": "battle.airstrike"})");
}

TEST(Battle, HalfAMinuteOfPlayAddsUpAndSurvivesARestart) {
    GameProcess game("battle-half-minute");
    const auto start = game.path("start.json");
    const auto end = game.path("end.json");
    const auto menu = game.path("menu.json");
    std::string script = line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
                         line(R"({"until": "scene", "is": "battle", "timeout": 5})") + dumpAt(6.5, start) +
                         sweep(7.0, 9.6) + pressTheFirstCard() + sweep(10.0, 37.0) + dumpAt(41.0, end) +
                         line(R"({"at": 41.1, "key": "back"})") + line(R"({"at": 41.6, "tap": "box.ok"})") +
                         dumpAt(44.0, menu) + line(R"({"at": 44.1, "quit": true})");
    const GameResult first = game.run(script, {"--offline", "--seed", "5"}, 300);
    ASSERT_EQ(first.status, 0) << first.output;

    const nlohmann::json before = nlohmann::json::parse(readText(start));
    const nlohmann::json after = nlohmann::json::parse(readText(end));
    ASSERT_EQ(before["scene"], "battle") << before.dump(1);
    ASSERT_TRUE(after.contains("battle")) << after.dump(1);
    const nlohmann::json& battle = after["battle"];
    const long long spent = battle["spent"], won = battle["won"];
    EXPECT_GT(spent, 0);
    EXPECT_GT(won, 0) << "no zombie was caught in half a minute of firing";
    EXPECT_GT(battle["stats"]["dead"].get<int>(), 0);
    EXPECT_EQ(after["player"]["coins"].get<long long>(),
              before["player"]["coins"].get<long long>() - spent + won);
    // Every paid shot is in the statistics; taps during the level-up animation fire nothing.
    EXPECT_EQ(battle["stats"]["consumeGold"].get<long long>() -
                  before["battle"]["stats"]["consumeGold"].get<long long>(),
              spent);
    EXPECT_GT(battle["stats"]["fire"].get<int>() - before["battle"]["stats"]["fire"].get<int>(), 100);

    const nlohmann::json left = nlohmann::json::parse(readText(menu));
    ASSERT_TRUE(left["scene"] == "select" || left["scene"] == "main") << left.dump(1);

    // A restart reads what the battle left: the save file, the level and the kept statistics.
    const nlohmann::json record = game.saveRecord();
    ASSERT_FALSE(record.is_null());
    const auto again = game.path("again.json");
    const GameResult second =
        game.run(line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
                     line(R"({"until": "scene", "is": "battle", "timeout": 5})") + dumpAt(7.0, again) +
                     line(R"({"at": 7.1, "quit": true})"),
                 {"--offline", "--seed", "5"});
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json restarted = nlohmann::json::parse(readText(again));
    for (const char* field : {"coins", "level", "exp", "crystals"}) {
        EXPECT_EQ(restarted["player"][field], left["player"][field]) << field;
        EXPECT_EQ(record[field], left["player"][field]) << field;
    }
    EXPECT_EQ(restarted["battle"]["stats"]["fire"], battle["stats"]["fire"]);
    // The per-type counters the kill odds read are kept; the kills are this run's (none yet).
    EXPECT_EQ(restarted["battle"]["stats"]["keptKills"], battle["stats"]["keptKills"]);
    EXPECT_GT(battle["stats"]["kills"].get<int>(), 0);
    EXPECT_EQ(restarted["battle"]["stats"]["kills"], 0);
}

// Half a minute of shots, catches, coin drops, the first skill card, an air strike and a level-up
// with a fixed seed: the state hash pins what the battle does. A change that is meant to alter the
// battle's behaviour sets the new hash here; any other change must leave it as it is.
TEST(Battle, AScriptedBattleKeepsItsStateHash) {
    GameProcess game("battle-hash");
    const std::string script =
        line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
        line(R"({"until": "scene", "is": "battle", "timeout": 5})") + sweep(7.0, 9.6) + pressTheFirstCard() +
        sweep(10.0, 37.0) + line(R"({"at": 41.0, "quit": true})");
    const GameResult result = game.run(script, {"--offline", "--seed", "7"}, 300);
    ASSERT_EQ(result.status, 0) << result.output;
    ASSERT_TRUE(result.dump.contains("battle")) << result.dump.dump(1);
    EXPECT_EQ(result.dump["battle"]["spent"], 294);
    EXPECT_EQ(result.dump["battle"]["won"], 209);
    EXPECT_EQ(result.dump["player"]["level"], 2);
    EXPECT_EQ(result.dump["hash"], "c6a520470b17bebabe0fc6e44bd035e9bb00c556044c76784a9056839a5c374e");
}

}  // namespace
}  // namespace gametest
