// Waves and skills in the real game, each run a few seconds of battle set up by a prepared save and
// the "waves" script step: a boss warned 10 s before it comes and a formation after its warning; the
// queue banner standing the battle still between P - 0.5 and P after the flow stopped at P - 3, the
// installation's first wave taking the scene's first queue; a cool-down stored by an earlier
// battle resumed and the lock screen standing the field still; a card launching the plane and the
// no-cool-down reward taken from the installation's store. The screenshots of these moments are copied for a
// person to look at into build/<preset>/screenshots/game-*.png (boss warning, formation, queue banner, lock
// screen, air strike).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

constexpr int kUpTime = 5000;        // the host's up-time at every start here (the save's offline stamp)
constexpr float kQueuePeriod = 240;  // setting 37 of the shipped tables

std::string line(const std::string& json) {
    return json + "\n";
}

std::string startLine(int seed) {
    return "{\"start\": {\"seed\": " + std::to_string(seed) + ", \"uptime\": " + std::to_string(kUpTime) +
           ", \"offline\": true}}\n";
}

// From the start to a battle of scene 1 whose head-up display takes taps.
const std::string kIntoBattle =
    line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
    line(R"({"until": "scene", "is": "battle", "timeout": 5})") +
    line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})");

// A step at `seconds` of game time. The battle is entered by kEnteredBy; every test checks that
// it was, so the steps after it keep their meaning.
constexpr double kEnteredBy = 6.5;
std::string at(double seconds, const std::string& body) {
    std::ostringstream out;
    out << "{\"at\": " << seconds << ", " << body << "}\n";
    return out.str();
}
std::string file(const char* kind, const std::filesystem::path& path) {
    return std::string("\"") + kind + "\": \"" + path.string() + "\"";
}

// A save of a player at `level` who has seen the first-card guide, stamped with the run's up-time
// so the battle pays no offline reward; `edit` adds the fields the run is about.
void writeSave(GameProcess& game, unsigned level, const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json record = {{"coins", 50000}, {"level", level}, {"offlineTime", kUpTime}};
    nlohmann::json guide = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) guide.push_back(i == 13 ? 1 : 0);
    record["freshManGuideTag"] = guide;
    if (edit) edit(record);
    std::filesystem::create_directories(game.dataDir());
    writeText(game.path("save.json"), record.dump());
    const GameResult written = runProgram({ZOMBIES_SAVETOOL_PROGRAM, "write", game.path("save.json").string(),
                                           (game.dataDir() / "PlayerDataFile.flist").string()},
                                          30);
    ASSERT_EQ(written.status, 0) << written.output;
}

// The installation's marks that live beside the save, in the user-default store.
void writeInstallationMark(GameProcess& game, const char* key) {
    std::filesystem::create_directories(game.dataDir());
    writeText(game.dataDir() / "UserDefault.xml",
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot><entry key=\"") +
                  key + "\" type=\"bool\">true</entry></userDefaultRoot>\n");
}

nlohmann::json load(const std::filesystem::path& path) {
    return nlohmann::json::parse(readText(path));
}

int countZombies(const nlohmann::json& dump, int group, int type = 0) {
    int n = 0;
    for (const auto& z : dump["battle"]["zombies"])
        n += z["group"] == group && (type == 0 || z["type"] == type) && z["state"] != "removed";
    return n;
}

// Where every zombie stands and what it is (not its rising or walking state, which goes on
// under a lock).
nlohmann::json places(const nlohmann::json& dump) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& z : dump["battle"]["zombies"]) out.push_back({z["type"], z["x"], z["y"]});
    return out;
}

// Copies the run's screenshots to the build's screenshot folder as game-NAME.
void keepScreenshots(const GameProcess& game, std::initializer_list<const char*> names) {
    const std::filesystem::path out = std::filesystem::path(ZOMBIES_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    for (const char* name : names) {
        std::error_code ignored;
        std::filesystem::copy_file(game.path(name), out / (std::string("game-") + name),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}

void expectEnteredInTime(const GameProcess& game) {
    const nlohmann::json entered = load(game.path("entered.json"));
    ASSERT_EQ(entered["scene"], "battle");
    ASSERT_LT(entered["time"].get<double>(), kEnteredBy) << "the timed steps below came too early";
}

TEST(WavesAndSkills, ABossIsWarnedTenSecondsBeforeItComesAndAFormationAfterItsWarning) {
    GameProcess game("waves-boss");
    writeSave(game, 1);
    const std::string script =
        startLine(21) + kIntoBattle + line("{" + file("dump", game.path("entered.json")) + "}") +
        at(7, R"("waves": "boss")") +
        line(R"({"until": "battle.waves.bosses[0].warned", "is": true, "timeout": 1})") +
        line("{" + file("dump", game.path("warned.json")) + "}") +
        at(8.1, file("screenshot", game.path("boss-warning.png"))) + at(10, R"("waves": "formation4")") +
        at(11.2, file("screenshot", game.path("formation-warning.png"))) +
        line(R"({"until": "battle.waves.bosses[0].warned", "is": false, "timeout": 11})") +
        line("{" + file("dump", game.path("boss.json")) + "}") +
        line(R"({"until": "battle.waves.formations[2].warned", "is": false, "timeout": 5})") +
        line("{" + file("dump", game.path("formation.json")) + "}") +
        at(26.5, file("screenshot", game.path("formation.png"))) + at(26.6, R"("quit": true)");
    const GameResult result = game.run(script, {}, 240);
    ASSERT_EQ(result.status, 0) << result.output;
    keepScreenshots(game, {"boss-warning.png", "formation-warning.png", "formation.png"});
    expectEnteredInTime(game);

    const nlohmann::json warned = load(game.path("warned.json"));
    const nlohmann::json& boss = warned["battle"]["waves"]["bosses"][0];
    const int bossType = boss["type"];
    EXPECT_NEAR(boss["interval"].get<double>() - boss["elapsed"].get<double>(), 10.0, 0.05)
        << "warned 10 s before";
    EXPECT_TRUE(warned["battle"]["waves"]["bossPresent"].get<bool>()) << "the warning sets the boss state";
    EXPECT_EQ(countZombies(warned, 0, bossType), 0);

    const nlohmann::json came = load(game.path("boss.json"));
    EXPECT_NEAR(came["time"].get<double>() - warned["time"].get<double>(), 10.0, 0.05);
    EXPECT_EQ(countZombies(came, 0, bossType), 1) << "the boss is born when its warning has run out";
    EXPECT_LT(came["battle"]["waves"]["bosses"][0]["elapsed"].get<double>(), 0.1) << "its clock restarts";

    const nlohmann::json formed = load(game.path("formation.json"));
    EXPECT_NEAR(formed["time"].get<double>(), 20.5, 0.1);
    EXPECT_EQ(countZombies(formed, 4), 5) << "a leader and four escorts";
    EXPECT_EQ(countZombies(result.dump, 4), 5) << "they walk as one group";
    EXPECT_EQ(countZombies(result.dump, 0, bossType), 1);
}

TEST(WavesAndSkills, TheQueueBannerStandsTheBattleStillAndOnlyTheFirstWaveIsForced) {
    GameProcess game("waves-queue");
    // The installation's first wave takes the scene's first queue without a banner, and the
    // installation remembers that it came.
    writeSave(game, 1, [](nlohmann::json& r) { r["specialWaveTimer"] = kQueuePeriod - 3; });
    const GameResult first =
        game.run(startLine(5) + kIntoBattle + line("{" + file("dump", game.path("entered.json")) + "}") +
                     line(R"({"until": "battle.waves.phase", "is": "queue", "timeout": 5})") +
                     line("{" + file("dump", game.path("first.json")) + "}") + line(R"({"quit": true})"),
                 {}, 120);
    ASSERT_EQ(first.status, 0) << first.output;
    const nlohmann::json firstWave = load(game.path("first.json"));
    EXPECT_EQ(firstWave["battle"]["waves"]["queueId"], 1);
    EXPECT_FALSE(firstWave["battle"]["paused"].get<bool>());
    EXPECT_TRUE(firstWave["battle"]["waves"]["firstQueueWaveDone"].get<bool>());
    EXPECT_NE(readText(game.dataDir() / "UserDefault.xml").find("FirstQueueWaveDone"), std::string::npos);

    // A later wave: the flow stops at P - 3, the banner stands everything still from P - 0.5 until
    // it has gone, and the wave starts at P.
    nlohmann::json record = game.saveRecord();
    record["specialWaveTimer"] = kQueuePeriod - 6;
    record["offlineTime"] = kUpTime;
    writeText(game.path("again.json"), record.dump());
    ASSERT_EQ(runProgram({ZOMBIES_SAVETOOL_PROGRAM, "write", game.path("again.json").string(),
                          (game.dataDir() / "PlayerDataFile.flist").string()},
                         30)
                  .status,
              0);
    const std::string script =
        startLine(5) + kIntoBattle + line("{" + file("dump", game.path("entered.json")) + "}") +
        line(R"({"until": "battle.waves.phase", "is": "stopped", "timeout": 4})") +
        line("{" + file("dump", game.path("stopped.json")) + "}") +
        line(R"({"until": "battle.waves.phase", "is": "banner", "timeout": 3})") +
        line("{" + file("dump", game.path("banner.json")) + "}") +
        at(10.6, file("screenshot", game.path("queue-banner.png"))) +
        at(10.6, file("dump", game.path("still.json"))) +
        line(R"({"until": "battle.waves.phase", "is": "queue", "timeout": 4})") +
        line("{" + file("dump", game.path("wave.json")) + "}") + at(16, R"("quit": true)");
    const GameResult later = game.run(script, {}, 120);
    ASSERT_EQ(later.status, 0) << later.output;
    keepScreenshots(game, {"queue-banner.png"});
    expectEnteredInTime(game);
    const nlohmann::json stopped = load(game.path("stopped.json"));
    const nlohmann::json banner = load(game.path("banner.json"));
    const nlohmann::json still = load(game.path("still.json"));
    const nlohmann::json wave = load(game.path("wave.json"));
    EXPECT_NEAR(stopped["battle"]["waves"]["queueTimer"].get<double>(), kQueuePeriod - 3, 0.05);
    EXPECT_NEAR(banner["battle"]["waves"]["queueTimer"].get<double>(), kQueuePeriod - 0.5, 0.05);
    ASSERT_GT(still["time"].get<double>(), banner["time"].get<double>() + 0.3) << "the banner came too late";
    EXPECT_TRUE(banner["battle"]["paused"].get<bool>()) << "the battle stands still under the banner";
    EXPECT_TRUE(still["battle"]["paused"].get<bool>());
    EXPECT_EQ(places(still), places(banner)) << "nothing moves or is born under the banner";
    EXPECT_EQ(still["battle"]["waves"]["queueTimer"], banner["battle"]["waves"]["queueTimer"]);
    EXPECT_FALSE(wave["battle"]["paused"].get<bool>());
    EXPECT_EQ(wave["battle"]["waves"]["queueTimer"], 0) << "the saved clock restarts with the wave";
    // The banner shows 2 s, then the clock runs its last half second.
    EXPECT_NEAR(wave["time"].get<double>() - banner["time"].get<double>(), 2.5, 0.1);
    int fleeing = 0, onField = 0;
    for (const auto& z : wave["battle"]["zombies"]) {
        fleeing += z["escape"].get<bool>();
        onField += z["group"] != 5 && z["state"] != "removed";
    }
    EXPECT_GT(onField, 0);
    EXPECT_EQ(fleeing, onField) << "every zombie on the field flees from the wave";
    EXPECT_GT(countZombies(later.dump, 5), 0) << "the queues march in";
}

TEST(WavesAndSkills, AStoredCoolDownResumesAndTheLockScreenStandsTheFieldStill) {
    GameProcess game("skills-resume");
    writeSave(game, 12, [](nlohmann::json& r) {
        nlohmann::json cd = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) cd.push_back(i == 2 ? 40 : 0);
        r["skillCDTime"] = cd;
    });
    const std::string script = startLine(9) + kIntoBattle +
                               line("{" + file("dump", game.path("entered.json")) + "}") +
                               at(13, R"("tap": "battle.skill.4")") +
                               line(R"({"until": "battle.skills.lockScreen", "is": true, "timeout": 1})") +
                               at(14, file("dump", game.path("frozen1.json"))) +
                               at(14, file("screenshot", game.path("lock-screen.png"))) +
                               at(17, file("dump", game.path("frozen2.json"))) +
                               line(R"({"until": "battle.skills.lockScreen", "is": false, "timeout": 6})") +
                               at(22.5, R"("quit": true)");
    const GameResult result = game.run(script, {}, 120);
    ASSERT_EQ(result.status, 0) << result.output;
    keepScreenshots(game, {"lock-screen.png"});
    expectEnteredInTime(game);

    // The battle's own seconds so far are its queue clock (it started from 0).
    const nlohmann::json entered = load(game.path("entered.json"));
    const double played = entered["battle"]["waves"]["queueTimer"];
    const nlohmann::json& resumed = entered["battle"]["skills"]["buttons"][1];
    EXPECT_EQ(resumed["state"], "coolingDown");
    EXPECT_NEAR(resumed["untilReady"].get<double>() + played, 40.0, 0.1) << "the stored 40 s go on";
    EXPECT_FALSE(resumed["enabled"].get<bool>());
    EXPECT_EQ(entered["battle"]["skills"]["buttons"][3]["state"], "ready");

    const nlohmann::json a = load(game.path("frozen1.json"));
    const nlohmann::json b = load(game.path("frozen2.json"));
    EXPECT_GT(countZombies(a, 0), 0);
    EXPECT_EQ(places(a), places(b)) << "nobody moves or is born under the lock";
    EXPECT_EQ(a["battle"]["waves"]["queueTimer"], b["battle"]["waves"]["queueTimer"]);
    EXPECT_NE(places(result.dump), places(b)) << "the field walks again";
    // The cool-down went on meanwhile; the save keeps its whole seconds for the next battle.
    const double left = result.dump["battle"]["skills"]["buttons"][1]["untilReady"];
    EXPECT_NEAR(left, 40.0 - (result.dump["time"].get<double>() - entered["time"].get<double>()) - played,
                0.2);
    EXPECT_EQ(game.saveRecord()["skillCDTime"][2], static_cast<int>(left));
}

TEST(WavesAndSkills, ACardLaunchesThePlaneAndTheNoCoolDownRewardIsTaken) {
    GameProcess game("skills-airstrike");
    writeSave(game, 12, [](nlohmann::json& r) {
        const nlohmann::json card = {{"type", 1}, {"value", 0}, {"mani", 20}, {"useCurMani", 0}};
        r["specialSkillInfos"] = {card, card};
        r["airPlaneAttackSkill"] = 2;
        nlohmann::json cd = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) cd.push_back(i >= 1 && i <= 4 ? 90 : 0);
        r["skillCDTime"] = cd;
    });
    writeInstallationMark(game, "NoCDRewardFlag");
    const std::string script =
        startLine(13) + kIntoBattle + line("{" + file("dump", game.path("entered.json")) + "}") +
        at(7, R"("tap": "battle.airstrike")") + at(7.2, file("dump", game.path("armed.json"))) +
        at(7.5, R"("tap": [512, 420])") + at(7.6, file("dump", game.path("launched.json"))) +
        at(10, file("screenshot", game.path("air-strike.png"))) +
        at(10, file("dump", game.path("flying.json"))) +
        line(R"({"until": "battle.skills.airStrikeOn", "is": false, "timeout": 6})") +
        line("{" + file("dump", game.path("landed.json")) + "}") + at(15, R"("quit": true)");
    const GameResult result = game.run(script, {}, 120);
    ASSERT_EQ(result.status, 0) << result.output;
    keepScreenshots(game, {"air-strike.png"});
    expectEnteredInTime(game);

    const nlohmann::json entered = load(game.path("entered.json"));
    EXPECT_FALSE(entered["battle"]["skills"]["noCooldownReward"].get<bool>()) << "taken at once";
    EXPECT_GT(entered["battle"]["skills"]["noCooldownLeft"].get<double>(), 25.0);
    for (const auto& button : entered["battle"]["skills"]["buttons"]) {
        EXPECT_EQ(button["state"], "ready") << button;
        EXPECT_EQ(button["coolDown"], 0) << button;
    }
    EXPECT_EQ(entered["battle"]["skills"]["cards"], 2);

    const nlohmann::json armed = load(game.path("armed.json"));
    EXPECT_TRUE(armed["battle"]["skills"]["airStrikeArmed"].get<bool>());
    EXPECT_EQ(armed["battle"]["weaponCost"], 500) << "the strike's double weapon";
    EXPECT_EQ(armed["battle"]["multiplier"], 20) << "the card's multiplier";
    EXPECT_EQ(armed["battle"]["skills"]["cards"], 2) << "arming spends no card";
    const nlohmann::json launched = load(game.path("launched.json"));
    EXPECT_TRUE(launched["battle"]["skills"]["airStrikeOn"].get<bool>());
    EXPECT_EQ(launched["battle"]["skills"]["cards"], 1) << "the launch spends one card";
    EXPECT_EQ(launched["battle"]["spent"], armed["battle"]["spent"]) << "the launching touch fires nothing";
    EXPECT_NEAR(launched["battle"]["skills"]["airStrikeCoolDown"].get<double>(), 6.9, 0.1);
    const nlohmann::json flying = load(game.path("flying.json"));
    EXPECT_TRUE(flying["battle"]["skills"]["airStrikeOn"].get<bool>());
    EXPECT_EQ(flying["battle"]["waves"]["queueTimer"], launched["battle"]["waves"]["queueTimer"])
        << "the queue clock stands while the plane flies";
    const nlohmann::json landed = load(game.path("landed.json"));
    EXPECT_NEAR(landed["time"].get<double>(), 7.5 + 7.0, 0.1) << "an ellipse of 5 s and 2 s out";
    EXPECT_EQ(game.saveRecord()["specialSkillInfos"].size(), 1u);
}

}  // namespace
}  // namespace gametest
