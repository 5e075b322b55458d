// The operator's live view: a day of play seeded through the game's own scripts, its figures as
// JSON checked against the database, the sign-in that guards them, and the page in a real headless
// browser (Debian's chromium) with its numbers read off the screen and a screenshot kept.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "ServerHarness.h"
#include "protocol/ReturnBand.h"

namespace zombies::server::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* kConfig = R"({
  "reward_table": [{"entry": 1, "money": 1000, "diamond": 100},
                   {"entry": 2, "money": 700, "diamond": 70},
                   {"entry": 5, "money": 500, "diamond": 50}],
  "referral": {"keys_per_account": 3, "redeem_entry": 1, "giver_entry": 2},
  "exchange_codes": [{"code": "Spring2026", "entry": 5}],
  "limits": {"requests_per_account_minute": 30}
})";
const char* kAdminKey = "test-admin-key";
constexpr int64_t kDay = 86400;
// The harness starts at noon of 2026-03-10; the seeded day is the one after.
constexpr int64_t kPlayDay = kStartTime - 12 * 3600 + kDay;

// The first value a query of the server's database answers, whichever backend the pass runs on.
std::string scalar(ServerHarness& h, const std::string& sql) {
    if (h.database()) return h.database()->query(sql);
    sqlite3* db = nullptr;
    std::string out;
    const std::string file = (h.dataDir() / GameServer::kDatabaseFile).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}

long long number(ServerHarness& h, const std::string& sql) {
    const std::string text = scalar(h, sql);
    return text.empty() ? 0 : std::stoll(text);
}

std::string between(const char* column, int64_t from, int64_t to) {
    return std::string(" ") + column + " >= " + std::to_string(from) + " AND " + column + " < " +
           std::to_string(to);
}

Params report(int serial, int scene, long long spent, long long won, long long gift,
              int64_t endedAt = kPlayDay) {
    char id[33];
    std::snprintf(id, sizeof id, "%032x", serial);
    return {{"report_id", id},
            {"scene", std::to_string(scene)},
            {"level", "7"},
            {"shots", std::to_string(spent / 10)},
            {"spent", std::to_string(spent)},
            {"won_drops", std::to_string(won - won / 10)},
            {"won_level", std::to_string(won / 10)},
            {"won_gift", std::to_string(gift)},
            {"won_minigame", "0"},
            {"seconds", "240"},
            {"ended_at", std::to_string(endedAt)},
            {"build", "0.1.0"}};
}

std::string device(int p) {
    return "02:00:00:00:" + std::to_string(10 + p / 100) + ":" + std::to_string(10 + p % 90);
}

// A day of play through the game's scripts: `players` devices, each logging in, taking the daily
// reward and sending `reportsEach` battle reports spread over four scenes (each scene with a return
// of its own, one of them outside the band), some redeeming the exchange code or a friend's key; a
// few refused requests and one player over the request limit; three suggestions, one holding markup.
struct SeededDay {
    int players = 0;
    int reports = 0;
    std::map<int, std::pair<long long, long long>> byScene;  // spent, won without the gift
};

SeededDay seedDayOfPlay(ServerHarness& h, int players, int reportsEach) {
    SeededDay day;
    day.players = players;
    static const double kSceneReturn[] = {0.95, 0.94, 0.96, 1.04};
    h.clock().set(kPlayDay + 6 * 3600);
    Session first;
    int serial = 0;
    for (int p = 0; p < players; ++p) {
        h.clock().advance(15 * 60);
        Session s = h.login(device(p));
        if (p == 0) first = s;
        EXPECT_EQ(h.game("daily_reward_get.php", s).number("ret"), 0);
        for (int r = 0; r < reportsEach; ++r) {
            const int scene = 1 + (p + r) % 4;
            const long long spent = 2000 + 40 * ((p * 7 + r * 3) % 50);
            const long long won = static_cast<long long>(spent * kSceneReturn[scene - 1]);
            EXPECT_EQ(h.game("battle_report.php", s, report(++serial, scene, spent, won, r == 0 ? 300 : 0))
                          .number("ret"),
                      0);
            day.byScene[scene].first += spent;
            day.byScene[scene].second += won;
            ++day.reports;
        }
        if (p % 5 == 1) {
            EXPECT_EQ(h.game("reward_key_get.php", s, {{"reward_key", "spring2026"}}).number("ret"), 0);
        }
        if (p % 6 == 2) {
            Reply keys = h.game("reward_key_give.php", first);
            EXPECT_EQ(h.game("reward_key_get.php", s, {{"reward_key", keys.text("data0", "reward_key")}})
                          .number("ret"),
                      0);
        }
        if (p % 8 == 3) {
            // A stale session and a request that is no form: refused, counted in their hour.
            Session stale = s;
            stale.token = std::string(64, 'f');
            EXPECT_EQ(h.game("exit_game.php", stale).number("itoken"), 1);
            auto bad = h.post("/zombieHttpServer/game/exit_game.php", {{"user_id", "many"}}, s.token);
            EXPECT_TRUE(bad && bad->status == 400);
        }
    }
    // The first key's owner collects what the friends earned it.
    EXPECT_EQ(h.game("reward_key_giver_get.php", first).number("ret"), 0);
    // One player taps faster than the limit allows: 30 a minute pass, the rest are refused.
    Session eager = h.login("02:00:00:00:ee:01");
    for (int i = 0; i < 40; ++i)
        h.post("/zombieHttpServer/game/exit_game.php", {{"user_id", std::to_string(eager.userId)}},
               eager.token);
    for (const char* text :
         {"More bosses, please", "The wheel <b>never</b> pays <img src=x onerror=alert(1)>",
          "Scene 4 is too easy"})
        EXPECT_EQ(h.game("suggestion_commit.php", first, {{"suggestion", text}}).number("ret"), 0);
    return day;
}

// The quieter day before: the first `players` devices of the seeded day play already, each taking
// the daily reward and sending `reportsEach` reports with returns a little lower.
void seedDayBefore(ServerHarness& h, int players, int reportsEach) {
    static const double kSceneReturn[] = {0.93, 0.95, 0.94, 1.01};
    h.clock().set(kPlayDay - kDay + 9 * 3600);
    for (int p = 0; p < players; ++p) {
        h.clock().advance(20 * 60);
        Session s = h.login(device(p));
        EXPECT_EQ(h.game("daily_reward_get.php", s).number("ret"), 0);
        for (int r = 0; r < reportsEach; ++r) {
            const int scene = 1 + (p + r) % 4;
            const long long spent = 1500 + 30 * ((p * 5 + r) % 40);
            const long long won = static_cast<long long>(spent * kSceneReturn[scene - 1]);
            EXPECT_EQ(h.game("battle_report.php", s,
                             report(100000 + p * 100 + r, scene, spent, won, 0, kPlayDay - kDay))
                          .number("ret"),
                      0);
        }
    }
}

json figuresByKey(ServerHarness& h, int days = 14) {
    auto r = h.post("/admin/live.json", {{"admin_key", kAdminKey}, {"days", std::to_string(days)}});
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    return r ? json::parse(r->body) : json();
}

TEST(LiveView, FiguresOfASeededDayAgreeWithTheDatabase) {
    ServerHarness h(kConfig);
    const SeededDay seeded = seedDayOfPlay(h, 24, 5);
    const json f = figuresByKey(h);
    const int64_t dayEnd = kPlayDay + kDay;

    EXPECT_EQ(f["today"], "2026-03-11");
    EXPECT_EQ(f["band"]["low"].get<double>(), protocol::kLongRunReturnLow);
    ASSERT_EQ(f["days"].size(), 14u);
    const json& today = f["days"].back();
    EXPECT_EQ(today["day"], "2026-03-11");
    EXPECT_EQ(today["accounts"],
              number(h, "SELECT COUNT(*) FROM accounts WHERE" + between("created", kPlayDay, dayEnd)));
    EXPECT_EQ(today["accounts"], seeded.players + 1);
    EXPECT_EQ(today["active"],
              number(h, "SELECT COUNT(*) FROM player_days WHERE day = " + std::to_string(kPlayDay / kDay)));
    EXPECT_EQ(today["logins"], seeded.players + 1);
    EXPECT_EQ(today["daily_rewards"], number(h, "SELECT COUNT(*) FROM daily_rewards WHERE last_day = " +
                                                    std::to_string(kPlayDay / kDay)));
    EXPECT_EQ(today["reports"], seeded.reports);
    EXPECT_EQ(today["spent"], number(h, "SELECT SUM(spent) FROM battle_reports"));
    EXPECT_EQ(today["won"],
              number(h, "SELECT SUM(won_drops + won_level + won_minigame) FROM battle_reports"));
    EXPECT_EQ(today["gift"], 300 * seeded.players);
    EXPECT_EQ(today["codes"], number(h, "SELECT COUNT(*) FROM redemptions WHERE giver IS NULL"));
    EXPECT_EQ(today["code_money"], 500 * today["codes"].get<long long>());
    EXPECT_EQ(today["referrals"], number(h, "SELECT COUNT(*) FROM redemptions WHERE giver IS NOT NULL"));
    EXPECT_EQ(today["giver_payouts"], today["referrals"]);
    EXPECT_EQ(today["giver_money"], 700 * today["referrals"].get<long long>());
    // The days before hold nothing.
    EXPECT_EQ(f["days"][0]["accounts"], 0);
    EXPECT_TRUE(f["days"][0]["return"].is_null());

    // The return in the field per scene: won without the gift per coin spent.
    ASSERT_EQ(f["scenes"].size(), 4u);
    for (const json& s : f["scenes"]) {
        const auto [spent, won] = seeded.byScene.at(s["scene"].get<int>());
        EXPECT_EQ(s["spent"], spent);
        EXPECT_EQ(s["won"], won);
        EXPECT_NEAR(s["return"].get<double>(), static_cast<double>(won) / static_cast<double>(spent), 1e-12);
    }

    // Refusals and limits, in the hours they happened.
    long long noSession = 0, malformed = 0, limit = 0;
    for (const json& hour : f["hours"]) {
        noSession += hour["counts"].value("refused: no valid session", 0LL);
        malformed += hour["counts"].value("refused: malformed request", 0LL);
        limit += hour["counts"].value("limit: requests per account", 0LL);
    }
    EXPECT_EQ(noSession, 3);
    EXPECT_EQ(malformed, 3);
    EXPECT_EQ(limit, 40 - 30);
    EXPECT_EQ(f["hours"].size(), 48u);

    EXPECT_EQ(f["open_suggestions"], 3);
    EXPECT_EQ(f["suggestions"][1]["text"], "The wheel <b>never</b> pays <img src=x onerror=alert(1)>");
    // Players seen in the last five minutes: the eager one and the last to log in.
    EXPECT_EQ(f["active_now"], number(h, "SELECT COUNT(*) FROM player_days WHERE last_seen >= " +
                                             std::to_string(h.clock().nowSeconds() - 300)));
}

// What a browser would send: the sign-in cookie of a successful sign-in.
std::string signIn(httplib::Client& client, const std::string& key) {
    auto r = client.Post("/admin/live", "admin_key=" + key, "application/x-www-form-urlencoded");
    if (!r || r->status != 303) return {};
    const std::string cookie = r->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

TEST(LiveView, OnlyTheAdminKeyOpensThePageTheFiguresAndTheReplies) {
    ServerHarness h(kConfig);
    Session s = h.login("02:00:00:00:aa:01");
    ASSERT_EQ(h.game("suggestion_commit.php", s, {{"suggestion", "hello"}}).number("ret"), 0);
    httplib::Client client("127.0.0.1", h.port());

    auto page = client.Get("/admin/live");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("name=\"admin_key\""), std::string::npos) << "without a sign-in: the form";
    EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"), std::string::npos);
    EXPECT_EQ(signIn(client, "wrong"), "");
    EXPECT_EQ(client.Post("/admin/live", "admin_key=wrong", "application/x-www-form-urlencoded")->status,
              403);

    const std::string cookie = signIn(client, kAdminKey);
    ASSERT_FALSE(cookie.empty());
    const std::string expiry = cookie.substr(cookie.find('=') + 1, cookie.find('.') - cookie.find('=') - 1);
    std::string forged = cookie;
    forged.replace(forged.find(expiry), expiry.size(), std::to_string(std::stoll(expiry) + 86400));
    const struct {
        const char* name;
        std::string cookie;
        int status;
    } cases[] = {
        {"signed in", cookie, 200},
        {"no cookie", "", 403},
        {"a later expiry under the old signature", forged, 403},
        {"another signature", cookie.substr(0, cookie.size() - 1) + (cookie.back() == '0' ? "1" : "0"), 403},
        {"no signature", cookie.substr(0, cookie.find('.')), 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Headers headers;
        if (!c.cookie.empty()) headers.emplace("Cookie", "other=1; " + c.cookie);
        auto r = client.Get("/admin/live.json", headers);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->get_header_value("Cache-Control"), "no-store");
    }
    // Scripts post the key instead; a wrong one is refused.
    EXPECT_EQ(h.post("/admin/live.json", {{"admin_key", "wrong"}})->status, 403);

    // A reply needs the sign-in and the form value the figures hand out with it.
    httplib::Headers signedIn{{"Cookie", cookie}};
    const json f = json::parse(client.Get("/admin/live.json", signedIn)->body);
    const std::string id = std::to_string(f["suggestions"][0]["id"].get<long long>());
    const std::string form = "id=" + id + "&reply=Thanks";
    EXPECT_EQ(client.Post("/admin/live/reply", signedIn, form, "application/x-www-form-urlencoded")->status,
              403);
    EXPECT_EQ(client
                  .Post("/admin/live/reply", form + "&csrf=" + f["csrf"].get<std::string>(),
                        "application/x-www-form-urlencoded")
                  ->status,
              403);
    EXPECT_EQ(client
                  .Post("/admin/live/reply", signedIn, form + "&csrf=" + f["csrf"].get<std::string>(),
                        "application/x-www-form-urlencoded")
                  ->status,
              200);
    EXPECT_EQ(h.game("suggestion_query.php", s).text("data0", "reply"), "Thanks");

    // The sign-in lasts twelve hours.
    h.clock().advance(12 * 3600 + 1);
    EXPECT_EQ(client.Get("/admin/live.json", signedIn)->status, 403);
}

TEST(LiveView, WithoutAnAdminKeyThereIsNoLiveView) {
    ServerHarness h("{}", [](ServerSettings& settings) { settings.adminKey.clear(); });
    httplib::Client client("127.0.0.1", h.port());
    EXPECT_EQ(client.Get("/admin/live")->status, 404);
    EXPECT_EQ(client.Post("/admin/live.json", "admin_key=", "application/x-www-form-urlencoded")->status,
              404);
}

// ---- the page in a real browser ----------------------------------------------------------------

std::string chromium() {
    if (const char* given = std::getenv("ZOMBIES_CHROMIUM")) return given;
    return "/usr/bin/chromium";
}

// Why the browser cannot run here, or "" when it can.
std::string browserMissing() {
    const fs::path modules = fs::path(ZOMBIES_SOURCE_DIR) / "server/web/node_modules";
    if (std::system("node --version > /dev/null 2>&1") != 0)
        return "node is not installed (scripts/install-deps)";
    if (!fs::exists(modules / "puppeteer-core") || !fs::exists(modules / "chart.js"))
        return "the npm packages of server/web are not installed (scripts/install-deps)";
    if (!fs::exists(chromium()))
        return chromium() + " is not installed (scripts/install-deps installs chromium)";
    if (std::system(
            (chromium() + " --headless --no-sandbox --disable-gpu --version > /dev/null 2>&1").c_str()) != 0)
        return chromium() + " does not start on this machine";
    return {};
}

TEST(LiveView, ThePageShowsASeededDayOfPlayInARealBrowser) {
    const std::string missing = browserMissing();
    if (!missing.empty()) GTEST_SKIP() << "no headless browser: " << missing;
    ServerHarness h(kConfig);
    seedDayBefore(h, 20, 4);
    const SeededDay seeded = seedDayOfPlay(h, 40, 8);
    ASSERT_GE(seeded.reports, 300);

    // Kept in the build folder, to be looked at.
    const fs::path out = fs::path(ZOMBIES_BINARY_DIR) / "live-view";
    fs::create_directories(out);
    const fs::path shot = out / (usingPostgres() ? "live-view-postgres.png" : "live-view.png");
    // This case also runs in the PostgreSQL pass, maybe at the same time: what the browser read and
    // said goes to a folder of this process's own.
    const fs::path scratch = fs::path(testing::TempDir()) / ("live-view-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const fs::path read = scratch / "page.json";
    const fs::path log = scratch / "browser.log";
    fs::remove(read);
    const std::string command =
        "node " + std::string(ZOMBIES_SOURCE_DIR) +
        "/tests/server/LiveViewPage.mjs http://127.0.0.1:" + std::to_string(h.port()) + "/ " + kAdminKey +
        " " + shot.string() + " " + read.string() + " " + ZOMBIES_SOURCE_DIR + "/server/web/node_modules " +
        chromium() + " > " + log.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(log).rdbuf();
    std::ifstream in(read);
    const json page = json::parse(in);
    EXPECT_TRUE(page["errors"].empty()) << page["errors"].dump(1);
    EXPECT_FALSE(page["alerted"].get<bool>()) << "a suggestion's markup ran in the page";

    // The tiles, as the page shows them, against the database.
    const json& tiles = page["tiles"];
    const std::string day = std::to_string(kPlayDay / kDay);
    EXPECT_EQ(tiles["accounts_today"],
              std::to_string(number(
                  h, "SELECT COUNT(*) FROM accounts WHERE" + between("created", kPlayDay, kPlayDay + kDay))));
    EXPECT_EQ(tiles["active_today"], scalar(h, "SELECT COUNT(*) FROM player_days WHERE day = " + day));
    EXPECT_EQ(tiles["daily_rewards_today"],
              scalar(h, "SELECT COUNT(*) FROM daily_rewards WHERE last_day = " + day));
    EXPECT_EQ(tiles["logins_today"],
              scalar(h, "SELECT SUM(count) FROM activity_counts WHERE kind = 'login' AND" +
                            between("hour", kPlayDay / 3600, (kPlayDay + kDay) / 3600)));
    const std::string reportsToday =
        " FROM battle_reports WHERE" + between("received", kPlayDay, kPlayDay + kDay);
    EXPECT_EQ(tiles["reports_today"], scalar(h, "SELECT COUNT(*)" + reportsToday));
    EXPECT_EQ(tiles["reports_today"], std::to_string(seeded.reports));
    EXPECT_EQ(tiles["open_suggestions"], "3");
    const double spent = static_cast<double>(number(h, "SELECT SUM(spent)" + reportsToday));
    const double won =
        static_cast<double>(number(h, "SELECT SUM(won_drops + won_level + won_minigame)" + reportsToday));
    EXPECT_NEAR(std::stod(tiles["return_today"].get<std::string>()), won / spent, 1e-9);

    // The scenes' table: reports, coins and the return shown with three decimals.
    ASSERT_EQ(page["scenes"].size(), 4u);
    for (const json& row : page["scenes"]) {
        const std::string scene = row[0];
        const std::string where = " FROM battle_reports WHERE scene = " + scene;
        EXPECT_EQ(row[1], scalar(h, "SELECT COUNT(*)" + where)) << "scene " << scene;
        EXPECT_EQ(row[3], scalar(h, "SELECT SUM(spent)" + where)) << "scene " << scene;
        const double r =
            static_cast<double>(number(h, "SELECT SUM(won_drops + won_level + won_minigame)" + where)) /
            static_cast<double>(number(h, "SELECT SUM(spent)" + where));
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.3f", r);
        EXPECT_EQ(row[6], shown) << "scene " << scene;
    }
    EXPECT_EQ(page["charts"], 5) << "every chart drew its canvas";
    // The markup of a suggestion shows as text, and the reply form reached the player.
    EXPECT_NE(page["suggestionTexts"].dump().find("<img src=x onerror=alert(1)>"), std::string::npos);
    EXPECT_EQ(page["replied"], "answered");
    EXPECT_EQ(scalar(h, "SELECT COUNT(*) FROM suggestions WHERE reply = 'Thank you for writing!'"), "1");
    std::cout << "[ LiveView ] screenshot: " << shot.string() << "\n";
}

}  // namespace
}  // namespace zombies::server::test
