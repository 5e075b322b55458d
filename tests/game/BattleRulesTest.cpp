// The battle's rules as a player meets them in the real game, each run a few seconds of battle set
// up by a prepared save: the skill bar opening at level 5 and a skill explaining itself on its first
// use; a refused tap firing nothing while the empty purse counts down from "10" to its gift; the
// offline reward paid as a coin drop once it is collected; the screen-capture button offered by the
// server's switch and saving the picture. The screenshots are copied for a person to look at into
// build/<preset>/screenshots/game-rules-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

constexpr int kUpTime = 5000;  // the host's up-time at every start here (the save's offline stamp)

std::string line(const std::string& json) {
    return json + "\n";
}

std::string step(const char* kind, const std::filesystem::path& path) {
    return line(std::string("{\"") + kind + "\": \"" + path.string() + "\"}");
}

std::string startLine() {
    return "{\"start\": {\"seed\": 3, \"uptime\": " + std::to_string(kUpTime) + "}}\n";
}

// From the start to a battle of scene 1 whose head-up display takes taps.
std::string intoBattle(const char* menuTimeout = "10") {
    return line(std::string(R"({"until": "scene", "is": "main", "timeout": )") + menuTimeout + "}") +
           kMenuToFirstScene + line(R"({"until": "scene", "is": "battle", "timeout": 5})") +
           line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})");
}

// A player who has seen the first-card guide; `edit` sets the fields the run is about. The save is
// stamped with the run's up-time, so no offline reward is paid unless `edit` says otherwise.
void writeSave(GameProcess& game, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json record = {{"coins", 5000}, {"level", 12}, {"offlineTime", kUpTime}};
    nlohmann::json guide = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) guide.push_back(i == 13 ? 1 : 0);
    record["freshManGuideTag"] = guide;
    edit(record);
    std::filesystem::create_directories(game.dataDir());
    writeText(game.path("save.json"), record.dump());
    const GameResult written = runProgram({ZOMBIES_SAVETOOL_PROGRAM, "write", game.path("save.json").string(),
                                           (game.dataDir() / "PlayerDataFile.flist").string()},
                                          30);
    ASSERT_EQ(written.status, 0) << written.output;
}

nlohmann::json load(const std::filesystem::path& path) {
    return nlohmann::json::parse(readText(path));
}

bool listsButton(const nlohmann::json& dump, const std::string& name) {
    const auto& buttons = dump["buttons"];
    return std::any_of(buttons.begin(), buttons.end(), [&](const auto& b) { return b["name"] == name; });
}

const nlohmann::json* window(const nlohmann::json& dump, const std::string& cls) {
    for (const auto& w : dump["windows"])
        if (w["class"] == cls) return &w;
    return nullptr;
}

void keepScreenshot(const GameProcess& game, const char* name) {
    const std::filesystem::path out = std::filesystem::path(ZOMBIES_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    std::error_code ignored;
    std::filesystem::copy_file(game.path(name), out / (std::string("game-rules-") + name),
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

TEST(BattleRules, LevelFiveOpensTheSkillBarAndASkillExplainsItselfOnItsFirstUse) {
    GameProcess game("rules-level-five");
    // One coin of experience short of level 5.
    writeSave(game, [](nlohmann::json& r) {
        r["level"] = 4;
        r["exp"] = 2339;
    });
    const std::string script =
        startLine() + intoBattle() + step("dump", game.path("four.json")) + line(R"({"tap": [512, 420]})") +
        line(R"({"until": "player.level", "is": 5, "timeout": 5})") + step("dump", game.path("five.json")) +
        line(R"({"tap": "battle.skill.2"})") + line(R"({"wait": 0.3})") +
        step("dump", game.path("explained.json")) + step("screenshot", game.path("skill-explained.png")) +
        line(R"({"quit": true})");
    const GameResult run = game.run(script, {"--offline"}, 120);
    ASSERT_EQ(run.status, 0) << run.output;
    keepScreenshot(game, "skill-explained.png");

    const nlohmann::json four = load(game.path("four.json"));
    const nlohmann::json five = load(game.path("five.json"));
    for (int type = 1; type <= 4; ++type) {
        const std::string name = "battle.skill." + std::to_string(type);
        EXPECT_FALSE(listsButton(four, name)) << name << " offered at level 4";
        EXPECT_TRUE(listsButton(five, name)) << name << " not offered at level 5";
        EXPECT_TRUE(five["battle"]["skills"]["buttons"][type - 1]["enabled"].get<bool>()) << name;
    }
    const nlohmann::json explained = load(game.path("explained.json"));
    EXPECT_TRUE(explained["battle"]["skills"]["autoShoot"].get<bool>());
    bool told = false;
    for (const auto& w : explained["windows"])
        told = told ||
               (w["tag"] == 81 && w["texts"] == nlohmann::json({"Auto Shoot: your plant fires on its own "
                                                                "for a while."}));
    EXPECT_TRUE(told) << explained["windows"].dump(1);
    // Explained once: the save keeps the skill's guide step.
    EXPECT_EQ(game.saveRecord()["freshManGuideTag"][6], 1);
}

TEST(BattleRules, ARefusedTapFiresNothingAndTheEmptyPurseCountsDownFromTen) {
    GameProcess game("rules-empty-purse");
    // Four shots of 2 coins; the count-down starts at 2 coins, twice the cheapest weapon's cost.
    writeSave(game, [](nlohmann::json& r) {
        r["level"] = 1;
        r["coins"] = 8;
    });
    std::string script = startLine() + intoBattle();
    for (int i = 0; i < 3; ++i) script += line(R"({"tap": [512, 420]})");
    script += line(R"({"until": "battle.countDown", "is": true, "timeout": 1})") +
              step("dump", game.path("started.json")) + step("screenshot", game.path("count-down.png"));
    for (int i = 0; i < 3; ++i) script += line(R"({"tap": [512, 420]})");
    script += line(R"({"wait": 0.5})") + step("dump", game.path("refused.json")) +
              line(R"({"until": "battle.countDown", "is": false, "timeout": 11})") +
              step("dump", game.path("gift.json")) + line(R"({"quit": true})");
    const GameResult run = game.run(script, {"--offline"}, 120);
    ASSERT_EQ(run.status, 0) << run.output;
    keepScreenshot(game, "count-down.png");

    const nlohmann::json started = load(game.path("started.json"));
    EXPECT_EQ(started["player"]["coins"], 2);
    EXPECT_EQ(started["battle"]["countDownDigits"], nlohmann::json({"BigNum_1.png", "BigNum_0.png"}))
        << "a count of 10 s draws both its digits";
    const nlohmann::json refused = load(game.path("refused.json"));
    EXPECT_EQ(refused["player"]["coins"], 0);
    EXPECT_EQ(refused["battle"]["spent"], 8);
    EXPECT_EQ(refused["battle"]["stats"]["fire"], 4) << "a refused tap counted as a shot";
    ASSERT_NE(window(refused, "TransparentMsgBox"), nullptr) << "no not-enough-coins notice";
    const nlohmann::json gift = load(game.path("gift.json"));
    EXPECT_NEAR(gift["time"].get<double>() - started["time"].get<double>(), 10.0, 0.2);
    EXPECT_EQ(gift["player"]["coins"], 1) << "the gift of the cheapest weapon";
}

TEST(BattleRules, TheOfflineRewardIsPaidAsACoinDropOnceCollected) {
    GameProcess game("rules-offline-reward");
    // Ten minutes away: 5 coins a minute.
    writeSave(game, [](nlohmann::json& r) { r["offlineTime"] = kUpTime - 600; });
    const std::string script =
        startLine() + intoBattle() +
        line(R"({"until": "buttons[battle.offline.collect].enabled", "is": true, "timeout": 10})") +
        step("dump", game.path("offered.json")) + line(R"({"tap": "battle.offline.collect"})") +
        line(R"({"wait": 0.3})") + step("dump", game.path("dropping.json")) +
        step("screenshot", game.path("offline-drop.png")) + line(R"({"wait": 3})") +
        step("dump", game.path("landed.json")) + line(R"({"quit": true})");
    const GameResult run = game.run(script, {"--offline"}, 120);
    ASSERT_EQ(run.status, 0) << run.output;
    keepScreenshot(game, "offline-drop.png");

    const nlohmann::json offered = load(game.path("offered.json"));
    const nlohmann::json* panel = window(offered, "OfflineRewardPanel");
    ASSERT_NE(panel, nullptr) << offered["windows"].dump(1);
    EXPECT_EQ((*panel)["texts"][1], "50");
    EXPECT_EQ(offered["player"]["coins"], 5000);
    // The coins fly down from the screen's centre and count when they land.
    EXPECT_EQ(load(game.path("dropping.json"))["player"]["coins"], 5000);
    const nlohmann::json landed = load(game.path("landed.json"));
    EXPECT_EQ(landed["player"]["coins"], 5050);
    EXPECT_EQ(window(landed, "OfflineRewardPanel"), nullptr);
}

TEST(BattleRules, TheServersSwitchOffersTheScreenCaptureAndATapSavesThePicture) {
    GameProcess game("rules-capture");
    const std::filesystem::path content = game.path("content");
    std::filesystem::copy(ZOMBIES_SERVER_CONTENT, content, std::filesystem::copy_options::recursive);
    nlohmann::json config = nlohmann::json::parse(readText(content / "server.json"));
    config["switches"]["bouns"] = 1;  // the third switch of the reply, the battle's switch 2
    writeText(content / "server.json", config.dump(1));
    SampleServer server("", content.string());
    ASSERT_TRUE(server.isRunning()) << server.log();
    const std::string script =
        line(R"({"until": "client.loginDone", "is": true, "timeout": 15})") + intoBattle("15") +
        line(R"({"until": "buttons[battle.capture].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "battle.capture"})") + line(R"({"wait": 0.5})") + line(R"({"quit": true})");
    const GameResult run = game.run(script, {"--server", server.url(), "--seed", "3"}, 180);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "ScreenCapture.png")) << run.output;

    // Offline the switch is off: no button.
    GameProcess alone("rules-no-capture");
    const GameResult offline =
        alone.run(intoBattle() + line(R"({"wait": 1})") + line(R"({"quit": true})"), {"--offline"}, 120);
    ASSERT_EQ(offline.status, 0) << offline.output;
    EXPECT_FALSE(listsButton(offline.dump, "battle.capture"));
}

}  // namespace
}  // namespace gametest
