// A battle played in the real game leaves its record, and the verifier replays the record to the
// outcome the game reached; a record whose claim or inputs were touched does not verify.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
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

struct Verdict {
    int status = -1;
    nlohmann::json line;
};

Verdict verify(const std::filesystem::path& record) {
    const GameResult run =
        runProgram({ZOMBIES_VERIFY_PROGRAM, "--resources", ZOMBIES_RESOURCES_DIR, record.string()}, 120);
    Verdict v;
    v.status = run.status;
    const auto start = run.output.find('{');
    if (start != std::string::npos)
        v.line = nlohmann::json::parse(run.output.substr(start, run.output.find('\n', start) - start),
                                       nullptr, false);
    return v;
}

// Two battles in one run (the second starts from what the first left: the odds engine's phases,
// the statistics, the generators), with the first skill card's air strike and a weapon change.
class BattleRecordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = new GameProcess("battle-record");
        const std::string script =
            line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
            line(R"({"until": "scene", "is": "battle", "timeout": 5})") + sweep(7.0, 9.6) +
            line(R"({"until": "windows[0].class", "is": "GameGuideCoverLayer", "timeout": 10})") +
            line(R"({"tap": "battle.airstrike"})") + sweep(10.0, 16.0) +
            line(R"({"at": 16.5, "key": "back"})") + line(R"({"at": 17.0, "tap": "box.ok"})") +
            line(R"({"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 8})") +
            line(R"({"tap": "select.scene.1"})") +
            line(R"({"until": "scene", "is": "battle", "timeout": 5})") + sweep(24.0, 28.0) +
            line(R"({"at": 28.2, "tap": "battle.weapon.plus"})") + sweep(28.5, 33.0) +
            line(R"({"at": 33.5, "key": "back"})") + line(R"({"at": 34.0, "tap": "box.ok"})") +
            line(R"({"at": 35.0, "quit": true})");
        result_ = new GameResult(game_->run(script, {"--offline", "--seed", "11"}, 300));
    }
    static void TearDownTestSuite() {
        delete result_;
        delete game_;
    }

    std::filesystem::path record() const { return game_->dataDir() / "battle-record.json"; }

    // A copy of the game's record with `edit` applied, for the verifier.
    std::filesystem::path edited(const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json r = nlohmann::json::parse(readText(record()));
        edit(r);
        const auto path = game_->path(name);
        writeText(path, r.dump());
        return path;
    }

    static GameProcess* game_;
    static GameResult* result_;
};
GameProcess* BattleRecordTest::game_ = nullptr;
GameResult* BattleRecordTest::result_ = nullptr;

TEST_F(BattleRecordTest, TheGamesRecordReplaysToTheSameOutcome) {
    ASSERT_EQ(result_->status, 0) << result_->output;
    ASSERT_TRUE(std::filesystem::exists(record()));
    const nlohmann::json r = nlohmann::json::parse(readText(record()));
    EXPECT_GT(r["outcome"]["spent"].get<long long>(), 0);
    EXPECT_GT(r["outcome"]["kills"].get<long long>(), 0);
    EXPECT_EQ(r["inputs"].back()[1], "leave");
    const Verdict v = verify(record());
    EXPECT_EQ(v.status, 0) << v.line.dump();
    EXPECT_EQ(v.line["verdict"], "verified") << v.line.dump();
    EXPECT_EQ(v.line["replayed"], v.line["claimed"]);
}

TEST_F(BattleRecordTest, ATouchedRecordDoesNotVerify) {
    ASSERT_EQ(result_->status, 0) << result_->output;
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
    } cases[] = {
        {"won-plus-one",
         [](nlohmann::json& r) { r["outcome"]["won"] = r["outcome"]["won"].get<long long>() + 1; }},
        {"touch-moved",
         [](nlohmann::json& r) {
             // A tap on the field in the middle of the battle, one point to the right.
             auto& inputs = r["inputs"];
             for (size_t i = inputs.size() / 2; i < inputs.size(); ++i)
                 if (inputs[i][1] == "down") {
                     inputs[i][3] = inputs[i][3].get<double>() + 1.0;
                     break;
                 }
         }},
        {"cut-short",
         [](nlohmann::json& r) {
             auto& inputs = r["inputs"];
             const nlohmann::json leave = inputs.back();
             inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(inputs.size() / 2), inputs.end());
             inputs.push_back(leave);
         }},
    };
    for (const auto& c : cases) {
        const Verdict v = verify(edited(std::string(c.name) + ".json", c.edit));
        EXPECT_EQ(v.status, 3) << c.name << ": " << v.line.dump();
        EXPECT_EQ(v.line["verdict"], "parted") << c.name << ": " << v.line.dump();
        EXPECT_TRUE(v.line.contains("partedAt")) << c.name;
    }
}

TEST_F(BattleRecordTest, ARecordOfAnotherBuildIsKeptUnjudged) {
    ASSERT_EQ(result_->status, 0) << result_->output;
    const Verdict v =
        verify(edited("other-build.json", [](nlohmann::json& r) { r["build"] = "0.0.0-other"; }));
    EXPECT_EQ(v.status, 3);
    EXPECT_EQ(v.line["verdict"], "unreplayable") << v.line.dump();
    EXPECT_FALSE(v.line.contains("replayed"));
}

// A level-up that opens a scene shows the scene-unlocked window over the battle; closed, the
// battle goes on, and its record still replays to the same outcome.
TEST(BattleRecord, ABattleWithTheSceneUnlockedWindowVerifies) {
    GameProcess game("battle-record-unlock");
    ASSERT_EQ(game.run(line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"}).status, 0);
    // One coin of experience short of level 5, whose row opens scene 2.
    editSave(game, [](nlohmann::json& r) {
        r["level"] = 4;
        r["exp"] = 2339;
        r["coins"] = 5000;
    });
    std::string taps;
    for (int i = 0; i < 20; ++i)
        taps += line(R"({"wait": 0.2})") + line("{\"tap\": [" + std::to_string(200 + 30 * i) + ", 330]}");
    const std::string script =
        line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
        line(R"({"tap": "window.close"})") +
        line(R"({"until": "buttons[main.start].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "main.start"})") +
        line(R"({"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "select.scene.1"})") + line(R"({"until": "scene", "is": "battle", "timeout": 5})") +
        line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": [512, 420]})") +
        line(R"({"until": "windows[0].class", "is": "UnlockNewSence", "timeout": 5})") +
        line(R"({"wait": 1})") + line(R"({"tap": "window.close"})") +
        line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})") + taps +
        line(R"({"wait": 0.5})") + line(R"({"key": "back"})") + line(R"({"wait": 0.5})") +
        line(R"({"tap": "box.ok"})") + line(R"({"wait": 1})") + line(R"({"quit": true})");
    const GameResult run = game.run(script, {"--offline", "--seed", "5"}, 120);
    ASSERT_EQ(run.status, 0) << run.output;
    const Verdict v = verify(game.dataDir() / "battle-record.json");
    EXPECT_EQ(v.line["verdict"], "verified") << v.line.dump();
}

}  // namespace
}  // namespace gametest
