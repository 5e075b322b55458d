// The report of a battle: made when the battle is left, kept in the save while offline, sent after
// the next login, and stored once by the server even when the game is killed before it could save
// that the server had it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

std::string line(const std::string& json) {
    return json + "\n";
}

// Taps across the field every 0.2 s from `from` to `to` game seconds.
std::string taps(double from, double to) {
    std::ostringstream out;
    int i = 0;
    for (double at = from; at < to; at += 0.2, ++i)
        out << "{\"at\": " << at << ", \"tap\": [" << 200 + 90 * (i % 8) << ", " << 260 + 60 * (i % 4)
            << "]}\n";
    return out.str();
}

// The save files as they stand (record, backup, digest list).
void copySave(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const char* name :
         {"PlayerDataFile.flist", "PlayerDataFile.flist.bak", "PlayerDataFile.flist.sha256"})
        if (fs::exists(from / name))
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
}

TEST(BattleReport, QueuedOfflineSentAfterLoginAndStoredOnceAcrossAKill) {
    GameProcess game("battle-report");
    const auto end = game.path("end.json");
    const std::string battle =
        line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
        line(R"({"until": "scene", "is": "battle", "timeout": 5})") + taps(7.0, 12.0) +
        line("{\"at\": 14.0, \"dump\": \"" + end.string() + "\"}") + line(R"({"at": 14.1, "key": "back"})") +
        line(R"({"at": 14.6, "tap": "box.ok"})") +
        line(R"({"until": "scene", "is": "select", "timeout": 10})") + line(R"({"quit": true})");
    const GameResult offline = game.run(battle, {"--offline", "--seed", "3"}, 180);
    ASSERT_EQ(offline.status, 0) << offline.output;

    // Offline: the report waits in the save, telling what the battle booked.
    const nlohmann::json played = nlohmann::json::parse(readText(end))["battle"];
    const nlohmann::json queued = game.saveRecord()["battleReports"];
    ASSERT_EQ(queued.size(), 1u) << queued.dump(1);
    const nlohmann::json& report = queued[0];
    EXPECT_EQ(report["scene"], 1);
    EXPECT_EQ(report["spent"], played["spent"]);
    EXPECT_GT(report["shots"].get<int>(), 10);
    EXPECT_GE(report["seconds"].get<int>(), 7);
    EXPECT_EQ(report["id"].get<std::string>().size(), 32u);
    const fs::path unanswered = game.path("unanswered");
    copySave(game.dataDir(), unanswered);

    // Online: the login sends it; the game is killed once the server has it.
    SampleServer server;
    const std::string kept = "SELECT COUNT(*) FROM battle_reports";
    const int pid =
        game.start(line(R"({"until": "scene", "is": "main", "timeout": 20})") + line(R"({"wait": 30})"),
                   {"--server", server.url()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.count(kept) < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    GameProcess::kill(pid);
    ASSERT_EQ(server.count(kept), 1) << server.log();
    EXPECT_EQ(server.count("SELECT spent FROM battle_reports"), played["spent"].get<int>());

    // The worst moment of that kill: the server kept the report, the game never saved its answer.
    copySave(unanswered, game.dataDir());
    const GameResult again = game.run(line(R"({"until": "scene", "is": "main", "timeout": 20})") +
                                          line(R"({"wait": 3})") + line(R"({"quit": true})"),
                                      {"--server", server.url()}, 120);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(game.saveRecord()["battleReports"].empty()) << "the answer takes the report off the queue";
    EXPECT_EQ(server.count(kept), 1) << "sent twice, kept once";
    EXPECT_NE(server.log().find("battle report kept before"), std::string::npos) << server.log();
}

}  // namespace
}  // namespace gametest
