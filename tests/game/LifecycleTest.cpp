// Going to the background and back, and process exit, on the real game.
#include <gtest/gtest.h>

#include "game/GameProcess.h"

namespace gametest {
namespace {

TEST(Lifecycle, GoingToTheBackgroundSavesSoAKilledGameKeepsItsRecord) {
    // The host's up-time starts at 5000 s; the game goes away at 1 s of game time and is then killed
    // the way a phone ends an app in the background: no exit save runs.
    GameProcess game("background-kill");
    const auto marker = game.path("in-background.json");
    const int pid = game.start(
        "{\"start\": {\"uptime\": 5000}}\n"
        "{\"at\": 1, \"app\": \"background\"}\n"
        "{\"at\": 1.2, \"dump\": \"" +
            marker.string() +
            "\"}\n"
            "{\"wait\": 3600}\n",
        {"--offline"});
    ASSERT_TRUE(waitForFile(marker, 60));
    GameProcess::kill(pid);
    const nlohmann::json record = game.saveRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["offlineTime"], 5001);
}

TEST(Lifecycle, ComingBackStoresTheLoginTimeAndExitWritesTheSave) {
    GameProcess game("foreground");
    const GameResult result = game.run(
        "{\"start\": {\"uptime\": 7000}}\n"
        "{\"at\": 1, \"app\": \"background\"}\n"
        "{\"at\": 3, \"app\": \"foreground\"}\n"
        "{\"at\": 4, \"quit\": true}\n",
        {"--offline"});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json record = game.saveRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["loginTime"], 7003);
    // The exit save stamps the moment the game ended.
    EXPECT_EQ(record["offlineTime"], 7004);
}

}  // namespace
}  // namespace gametest
