// The game against a server that fails in each way a network fails: stopped, silent past the time-outs,
// closing mid-reply, answering garbage or megabytes, and a resource update whose files fail their
// digest. Each run reaches the main menu within 5 s of game time, plays a battle offline with the
// saved record intact, and the next start against a healthy server asks again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "game/FaultProxy.h"
#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

// Written into the save before a run and looked for in the dumps after it, so a record lost or
// replaced on the way shows up as another number.
constexpr int kSavedCoins = 4321;

// The menu within 5 s, a dump there, then into a battle and a few shots.
std::string menuThenBattle(const fs::path& atMain, const fs::path& inBattle) {
    // The time-out of 5 on the first step is the promise under test: a game still waiting for the
    // network then fails the run. The menu is dumped before any shot is fired, while the coins are
    // still untouched.
    return "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 5}\n"
           "{\"dump\": \"" +
           atMain.string() + "\"}\n" + kMenuToFirstScene +
           "{\"until\": \"scene\", \"is\": \"battle\", \"timeout\": 10}\n"
           "{\"tap\": [400, 400]}\n"
           "{\"dump\": \"" +
           inBattle.string() + "\"}\n";
}

// Goes through the save tool because the game reads its own record format, not JSON. The function
// returns void since ASSERT needs that; a failed ASSERT leaves this helper only, not the test that
// called it.
void writeSave(GameProcess& game) {
    std::filesystem::create_directories(game.dataDir());
    writeText(game.path("save.json"), "{\"coins\": " + std::to_string(kSavedCoins) + "}");
    const GameResult written = runProgram({ZOMBIES_SAVETOOL_PROGRAM, "write", game.path("save.json").string(),
                                           (game.dataDir() / "PlayerDataFile.flist").string()},
                                          30);
    ASSERT_EQ(written.status, 0) << written.output;
}

// Answers the run's output.
std::string expectMenuInTimeAndRecordKept(GameProcess& game, const std::string& url) {
    // Uses EXPECT throughout, as ASSERT cannot be used in a function that returns a value. A
    // failed run returns early instead, because its dumps may not have been written.
    const auto atMain = game.path("main.json");
    const auto inBattle = game.path("battle.json");
    const GameResult result = game.run(menuThenBattle(atMain, inBattle), {"--server", url});
    EXPECT_EQ(result.status, 0) << result.output;
    if (result.status != 0) return result.output;
    const nlohmann::json main = nlohmann::json::parse(readText(atMain));
    EXPECT_LE(main["time"].get<double>(), 5.0);
    EXPECT_EQ(main["player"]["coins"], kSavedCoins);
    EXPECT_EQ(nlohmann::json::parse(readText(inBattle))["scene"], "battle");
    const nlohmann::json saved = game.saveRecord();
    EXPECT_FALSE(saved.is_null());
    if (!saved.is_null()) {
        // The battle's tap may cost coins, so anything from 3321 up counts as the same record.
        EXPECT_GE(saved["coins"].get<int>(), kSavedCoins - 1000);  // a few shots' cost
    }
    EXPECT_FALSE(fs::exists(game.dataDir() / "PlayerDataFile.flist.damaged"));
    return result.output;
}

TEST(NetworkFaults, AStoppedServerLeavesTheGameOfflineWithTheRecordKept) {
    auto server = std::make_unique<SampleServer>();
    ASSERT_TRUE(server->isRunning()) << server->log();
    const std::string url = server->url();
    server->stop();
    GameProcess game("fault-stopped");
    writeSave(game);
    expectMenuInTimeAndRecordKept(game, url);
}

// The name ends up in the run's name and in the test's name, where googletest takes letters,
// digits and underscores only.
struct BrokenAnswer {
    const char* name;
    FaultProxy::Fault fault;
};

class EveryBrokenAnswer : public testing::TestWithParam<BrokenAnswer> {};

TEST_P(EveryBrokenAnswer, StillLeadsToTheMenuInTimeAndTheNextStartLogsIn) {
    SampleServer server;
    ASSERT_TRUE(server.isRunning()) << server.log();
    GameProcess game(std::string("fault-") + GetParam().name);
    writeSave(game);
    {
        FaultProxy proxy(GetParam().fault, server.port());
        expectMenuInTimeAndRecordKept(game, proxy.url());
        EXPECT_GT(proxy.requests(), 0);
    }
    // The next start, the server healthy again: the login goes through.
    const auto later = game.path("later.json");
    const GameResult again = game.run(
        "{\"until\": \"client.loginDone\", \"is\": true, \"timeout\": 10}\n"
        "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 5}\n{\"dump\": \"" +
            later.string() + "\"}\n",
        {"--server", server.url()});
    ASSERT_EQ(again.status, 0) << again.output;
    const nlohmann::json menu = nlohmann::json::parse(readText(later));
    EXPECT_NE(menu["client"]["userId"], "0") << again.output;
    EXPECT_EQ(menu["player"]["coins"], game.saveRecord()["coins"]);
}

INSTANTIATE_TEST_SUITE_P(NetworkFaults, EveryBrokenAnswer,
                         testing::Values(BrokenAnswer{"silent", FaultProxy::Fault::Silent},
                                         BrokenAnswer{"close_mid_reply", FaultProxy::Fault::CloseMidReply},
                                         BrokenAnswer{"garbage", FaultProxy::Fault::Garbage},
                                         BrokenAnswer{"huge", FaultProxy::Fault::Huge}),
                         [](const testing::TestParamInfo<BrokenAnswer>& info) {
                             return std::string(info.param.name);
                         });

TEST(NetworkFaults, AnUpdateFileFailingItsDigestIsNotUsedAndTheNextStartFetchesIt) {
    const fs::path content =
        fs::temp_directory_path() / ("zombies-fault-content-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(ZOMBIES_SERVER_CONTENT, content, fs::copy_options::recursive);
    writeText(content / "update" / "version.txt", "99");
    writeText(content / "update" / "notice.txt", "a file that came with the update\n");
    SampleServer server("", content.string());
    ASSERT_TRUE(server.isRunning()) << server.log();
    GameProcess game("fault-digest");
    writeSave(game);
    const fs::path fetched = game.dataDir() / "config" / "notice.txt";
    {
        FaultProxy proxy(FaultProxy::Fault::BadDigest, server.port());
        const std::string output = expectMenuInTimeAndRecordKept(game, proxy.url());
        EXPECT_NE(output.find("notice.txt fails its digest"), std::string::npos) << output;
    }
    EXPECT_FALSE(fs::exists(fetched)) << "a file failing its digest was put in place";
    EXPECT_NE(readText(game.dataDir() / "svrver.txt").substr(0, 2), "99");

    const auto later = game.path("later.json");
    const GameResult again =
        game.run("{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 10}\n{\"at\": 8, \"dump\": \"" +
                     later.string() + "\"}\n",
                 {"--server", server.url()});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(readText(fetched), "a file that came with the update\n") << again.output;
    EXPECT_EQ(readText(game.dataDir() / "svrver.txt").substr(0, 2), "99");
    fs::remove_all(content);
}

}  // namespace
}  // namespace gametest
