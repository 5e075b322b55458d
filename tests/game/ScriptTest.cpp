// The desktop game's command line and scripts: exit statuses, the line numbers of bad scripts, the
// state hash's reproducibility and a recorded session replayed.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

TEST(Script, BadScriptsEndWithStatusThreeAndTheirLineNumber) {
    struct Case {
        const char* name;
        std::string script;
        const char* expected;
    } cases[] = {
        {"unknown-step", "{\"at\": 0.1, \"tap\": [10, 10]}\n\n{\"at\": 0.2, \"tapp\": [1, 2]}\n",
         "line 3: unknown step \"tapp\""},
        {"bad-json", "# a comment\n{\"at\": 1, \"tap\": [1, 2]\n", "line 2: not valid JSON"},
        {"unknown-button", "{\"at\": 0.2, \"tap\": \"no.such.button\"}\n",
         "line 1: no button \"no.such.button\""},
        {"unknown-field", "{\"at\": 0.2, \"tap\": [1, 2], \"fingers\": 1}\n",
         "line 1: unknown field \"fingers\""},
        {"until-times-out", "{\"until\": \"scene\", \"is\": \"nowhere\", \"timeout\": 0.5}\n",
         "line 1: \"scene\" is not \"nowhere\" after 0.5 s"},
        {"up-without-down", "{\"at\": 0.1, \"up\": [5, 5], \"finger\": 2}\n", "line 1: finger 2 is not down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(std::string("bad-script-") + c.name);
        const GameResult result = game.run(c.script, {"--offline"});
        EXPECT_EQ(result.status, 3) << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
}

// A wait counts from the frame the step before it ran, wherever an "until" left the script.
TEST(Script, AWaitCountsGameSecondsFromTheStepBefore) {
    GameProcess game("wait");
    std::string script = "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 10}\n";
    for (const char* step : {"{\"wait\": 2.5}", "{\"wait\": 1}", "{\"wait\": 0}"})
        script += "{\"dump\": \"" + game.path(std::string("before-") + step[9] + ".json").string() + "\"}\n" +
                  step + "\n";
    script += "{\"dump\": \"" + game.path("last.json").string() + "\"}\n";
    const GameResult result = game.run(script, {"--offline"});
    ASSERT_EQ(result.status, 0) << result.output;
    const auto frameOf = [&](const std::string& name) {
        return nlohmann::json::parse(readText(game.path(name)))["frame"].get<int>();
    };
    EXPECT_EQ(frameOf("before-1.json") - frameOf("before-2.json"), 150);
    EXPECT_EQ(frameOf("before-0.json") - frameOf("before-1.json"), 60);
    EXPECT_EQ(frameOf("last.json"), frameOf("before-0.json"));
}

TEST(Script, UsageErrorsEndWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {{"--size", "12"},
                                                         {"--bogus"},
                                                         {"--frames", "5", "--seconds", "1"},
                                                         {"--offline", "--server", "http://x/"},
                                                         {"--script", "/no/such/script.txt"}};
    GameProcess game("usage");
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(game.run("", args).status, 2);
    }
    // Headless without a script or a limit would never end.
    EXPECT_EQ(runProgram({ZOMBIES_GAME_PROGRAM, "--headless"}, 60).status, 2);
    EXPECT_EQ(runProgram({ZOMBIES_GAME_PROGRAM, "--help"}, 60).status, 0);
}

TEST(Script, AnUnreadablePackageEndsWithStatusOneNamingTheFile) {
    const GameResult result = runProgram({ZOMBIES_GAME_PROGRAM, "--headless", "--frames", "5", "--offline"},
                                         60, {"ZOMBIES_RESOURCES=/no/such/package"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("/no/such/package/XMLDocuments/Simple_PlistResInfo.xml"), std::string::npos)
        << result.output;
}

// Shots, a drag with two fingers and a trip to the background: input that reaches the battle's
// random draws, the kill odds and the timers.
const char* const kBusyInput =
    "{\"at\": 9.0, \"tap\": [300, 420]}\n"
    "{\"at\": 9.3, \"down\": [520, 380]}\n"
    "{\"at\": 9.4, \"down\": [700, 300], \"finger\": 1}\n"
    "{\"at\": 9.5, \"move\": [560, 400]}\n"
    "{\"at\": 9.6, \"up\": [560, 400]}\n"
    "{\"at\": 9.6, \"up\": [700, 300], \"finger\": 1}\n"
    "{\"at\": 9.8, \"app\": \"background\"}\n"
    "{\"at\": 10.3, \"app\": \"foreground\"}\n"
    "{\"at\": 10.6, \"tap\": [760, 440]}\n"
    "{\"at\": 11.5, \"quit\": true}\n";
// Into a battle from the main menu, then the busy input.
const std::string kBusyScript = std::string("{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 10}\n") +
                                kMenuToFirstScene +
                                "{\"until\": \"scene\", \"is\": \"battle\", \"timeout\": 5}\n" + kBusyInput;

TEST(Script, TheSameSeedAndScriptGiveTheSameHashAndAnotherSeedAnother) {
    // Headless runs draw only what a screenshot reads; drawing every frame must play the same.
    const std::vector<std::vector<std::string>> runs = {
        {"--seed", "11"}, {"--seed", "11", "--draw-every-frame"}, {"--seed", "12"}};
    std::vector<std::string> hashes;
    for (const auto& run : runs) {
        GameProcess game(std::string("hash-") + std::to_string(hashes.size()));
        std::vector<std::string> args = {"--offline"};
        args.insert(args.end(), run.begin(), run.end());
        const GameResult result = game.run(kBusyScript, args);
        ASSERT_EQ(result.status, 0) << result.output;
        ASSERT_TRUE(result.dump.is_object()) << result.output;
        EXPECT_EQ(result.dump["frame"], 691);
        EXPECT_EQ(result.dump["scene"], "battle");
        EXPECT_GT(result.dump["battle"]["spent"].get<int>(), 0) << result.dump["battle"].dump();
        EXPECT_FALSE(result.dump["battle"]["zombies"].empty());
        hashes.push_back(result.dump["hash"].get<std::string>());
        EXPECT_EQ(hashes.back().size(), 64u);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_NE(hashes[0], hashes[2]);
}

TEST(Script, ARecordedSessionReplaysToTheSameHash) {
    // The recording run plays a script itself, so its input goes through the same router a person's
    // does; the recording then replays in a fresh data folder.
    GameProcess recorded("record");
    const auto recording = recorded.path("session.txt");
    const GameResult first = recorded.run(kBusyScript, {"--offline", "--record", recording.string()});
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string session = readText(recording);
    EXPECT_EQ(session.rfind("{\"start\":", 0), 0u) << session;
    EXPECT_NE(session.find("\"finger\": 1"), std::string::npos) << session;
    EXPECT_NE(session.find("\"app\": \"background\""), std::string::npos) << session;

    GameProcess replayed("replay");
    const GameResult second = replayed.run(session, {});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.dump["frame"], first.dump["frame"]);
    EXPECT_EQ(second.dump["hash"], first.dump["hash"]);
}

TEST(Script, ARecordedWindowSessionReplaysHeadlessToTheSameHash) {
    // A window on a virtual display: the recorded run steps by the fixed 1/60 s like a headless one.
#if defined(__SANITIZE_ADDRESS__)
    // In the sanitizer build the headless replay after a run on the virtual display ends with
    // LeakSanitizer's tracer crashing at exit (the game itself finished cleanly); the recording
    // and replay themselves are covered there by the test above.
    GTEST_SKIP() << "not under the sanitizers: LeakSanitizer's tracer crashes after a virtual-display run";
#endif
    const char* xvfbRun = "/usr/bin/xvfb-run";
    if (!std::filesystem::exists(xvfbRun)) GTEST_SKIP() << "no xvfb-run (scripts/install-deps installs it)";
    GameProcess window("record-window");
    const auto recording = window.path("session.txt");
    const auto windowDump = window.path("window.json");
    const auto script = window.path("input.txt");
    writeText(script, kBusyScript);
    const GameResult first = runProgram(
        {xvfbRun, "-a", ZOMBIES_GAME_PROGRAM, "--offline", "--data-dir", window.dataDir().string(),
         "--record", recording.string(), "--script", script.string(), "--dump", windowDump.string()},
        120,
        {"ZOMBIES_RESOURCES=" ZOMBIES_RESOURCES_DIR,
         "LSAN_OPTIONS=suppressions=" ZOMBIES_GAME_TESTS_DIR "/window-leaks.supp"});
    ASSERT_EQ(first.status, 0) << first.output;
    const nlohmann::json windowState = nlohmann::json::parse(readText(windowDump));

    GameProcess replayed("record-window-replay");
    const GameResult second = replayed.run(readText(recording), {});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.dump["frame"], windowState["frame"]);
    EXPECT_EQ(second.dump["hash"], windowState["hash"]);
}

}  // namespace
}  // namespace gametest
