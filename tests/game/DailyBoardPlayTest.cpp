// A day of play against the reference server: the game's battles go out with their records, the
// verifier replays them from the server's queue, and the day's board holds the verified ones; the
// same battle sent by another player, with what it won raised or not, never reaches it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <sstream>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

std::string sweep(double seconds) {
    static const int xs[] = {180, 300, 420, 540, 660, 780, 860, 240, 480, 720};
    static const int ys[] = {230, 310, 390, 470, 270, 350, 430};
    std::ostringstream out;
    for (int i = 0; i * 0.2 < seconds; ++i)
        out << "{\"wait\": 0.2}\n{\"tap\": [" << xs[i % 10] << ", " << ys[(i * 3) % 7] << "]}\n";
    return out.str();
}

// What a player's form post to the server carries, as the game writes it.
std::string form(const std::map<std::string, std::string>& params, const std::string& token) {
    auto encode = [](const std::string& in) {
        std::ostringstream out;
        for (unsigned char c : in) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
                out << c;
            else
                out << '%' << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15];
        }
        return out.str();
    };
    std::string out = "105startid=1&token=" + encode(token);
    for (const auto& [key, value] : params) out += "&" + encode(key) + "=" + encode(value);
    return out;
}

std::string element(const std::string& xml, const std::string& name) {
    const auto start = xml.find("<" + name + ">");
    if (start == std::string::npos) return {};
    const auto from = start + name.size() + 2;
    return xml.substr(from, xml.find("</" + name + ">", from) - from);
}

struct Player {
    std::string userId, token, username;
};

class ServerClient {
public:
    explicit ServerClient(int port) : http_("127.0.0.1", port) {}

    std::string post(const std::string& path, const std::map<std::string, std::string>& params,
                     const std::string& token = "") {
        auto result = http_.Post(path, form(params, token), "application/x-www-form-urlencoded");
        return result && result->status == 200 ? result->body : std::string();
    }
    Player login(const std::string& mac) {
        post("/marketing/keychain_create.php", {{"channel", "6"}, {"ifa", ""}, {"mac", mac}});
        const std::string reply =
            post("/marketing/keychain_login.php", {{"ifa", ""}, {"mac", mac}, {"username", ""}});
        return {element(reply, "user_id"), element(reply, "token"), element(reply, "username")};
    }
    std::string game(const std::string& script, const Player& p,
                     std::map<std::string, std::string> params = {}) {
        params["user_id"] = p.userId;
        return post("/zombieHttpServer/game/" + script, params, p.token);
    }

private:
    httplib::Client http_;
};

TEST(DailyBoardPlay, VerifiedBattlesMakeTheBoardAndAForgedReportDoesNot) {
    SampleServer server;
    ASSERT_TRUE(server.isRunning());
    // The game's player: two battles of the day, each left through the exit question (back to the
    // scene selection).
    GameProcess game("daily-board-play");
    auto battle = [](double seconds) {
        return line(R"({"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 8})") +
               line(R"({"tap": "select.scene.1"})") +
               line(R"({"until": "scene", "is": "battle", "timeout": 5})") + sweep(seconds) +
               line(R"({"wait": 0.5})") + line(R"({"key": "back"})") + line(R"({"wait": 0.5})") +
               line(R"({"tap": "box.ok"})") + line(R"({"until": "scene", "is": "select", "timeout": 5})") +
               line(R"({"wait": 1})");
    };
    const std::string script =
        line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 30})") +
        line(R"({"tap": "window.close"})") +
        line(R"({"until": "buttons[login.collect].enabled", "is": true, "timeout": 10})") +
        line(R"({"tap": "login.collect"})") +
        line(R"({"until": "buttons[main.start].enabled", "is": true, "timeout": 10})") +
        line(R"({"tap": "main.start"})") + battle(8) + battle(12) + line(R"({"wait": 2})") +
        line(R"({"quit": true})");
    const GameResult played = game.run(script, {"--server", server.url(), "--seed", "21"}, 240);
    ASSERT_EQ(played.status, 0) << played.output;

    // Another player sends the game's last battle as theirs, with a thousand coins more won.
    std::string record, build;
    long long spent = 0, won = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((server.dataDir() / "zombies-server.sqlite3").string().c_str(), &db),
                  SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT record, build, spent, won_drops + won_level + won_gift + won_minigame, "
                           "(SELECT COUNT(*) FROM battle_reports WHERE record <> '') FROM battle_reports "
                           "ORDER BY received DESC, rowid DESC LIMIT 1",
                           -1, &q, nullptr);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        record = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        build = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        spent = sqlite3_column_int64(q, 2);
        won = sqlite3_column_int64(q, 3);
        EXPECT_EQ(sqlite3_column_int(q, 4), 2) << "both battles went out with their records";
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
    ASSERT_FALSE(record.empty());
    ServerClient client(server.port());
    const Player forger = client.login("02:00:00:00:00:99");
    ASSERT_FALSE(forger.token.empty());
    const std::string forged = client.game("battle_report.php", forger,
                                           {{"report_id", std::string(32, 'f')},
                                            {"scene", "1"},
                                            {"level", "1"},
                                            {"shots", "10"},
                                            {"spent", std::to_string(spent)},
                                            {"won_drops", std::to_string(won + 1000)},
                                            {"won_level", "0"},
                                            {"won_gift", "0"},
                                            {"won_minigame", "0"},
                                            {"seconds", "20"},
                                            {"ended_at", "1"},
                                            {"build", build},
                                            {"record", record}});
    ASSERT_EQ(element(forged, "ret"), "0") << forged;
    // And the same battle again as theirs, claiming only what it won: still the game player's battle.
    const std::string copied = client.game("battle_report.php", forger,
                                           {{"report_id", std::string(32, 'c')},
                                            {"scene", "1"},
                                            {"level", "1"},
                                            {"shots", "10"},
                                            {"spent", std::to_string(spent)},
                                            {"won_drops", std::to_string(won)},
                                            {"won_level", "0"},
                                            {"won_gift", "0"},
                                            {"won_minigame", "0"},
                                            {"seconds", "20"},
                                            {"ended_at", "1"},
                                            {"build", build},
                                            {"record", record}});
    ASSERT_EQ(element(copied, "ret"), "0") << copied;

    const GameResult verified = runProgram({ZOMBIES_VERIFY_PROGRAM, "--resources", ZOMBIES_RESOURCES_DIR,
                                            "--data", server.dataDir().string(), "--until-empty"},
                                           240);
    ASSERT_EQ(verified.status, 0) << verified.output;
    EXPECT_NE(verified.output.find("\"judged\":4"), std::string::npos) << verified.output;
    EXPECT_NE(verified.output.find("\"pending\":0"), std::string::npos) << verified.output;

    const std::string board = client.game("daily_board.php", forger);
    ASSERT_EQ(element(board, "ret"), "0") << board;
    EXPECT_EQ(element(board, "catch_num"), "1") << board;
    EXPECT_EQ(element(board, "won_num"), "1") << board;
    EXPECT_NE(element(element(board, "won0"), "name"), forger.username)
        << "the forged report is not on the board";
    EXPECT_EQ(element(board, "own_won_rank"), "0") << board;
    EXPECT_EQ(element(board, "own_catch_rank"), "0") << board;
}

}  // namespace
}  // namespace gametest
