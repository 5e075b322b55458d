// Battle reports: kept once per account and id, refused when no battle can have sent them.

#include <gtest/gtest.h>

#include <algorithm>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

constexpr const char* kScript = "battle_report.php";

Params report(const std::string& id) {
    return {{"report_id", id},
            {"scene", "3"},
            {"level", "12"},
            {"shots", "250"},
            {"spent", "25000"},
            {"won_drops", "21000"},
            {"won_level", "500"},
            {"won_gift", "100"},
            {"won_minigame", "0"},
            {"seconds", "300"},
            {"ended_at", "1773143900"},
            {"build", "0.1.0"}};
}

int linesWith(ServerHarness& h, const std::string& text) {
    const auto lines = h.logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text + ")") != std::string::npos;
    }));
}

TEST(BattleReport, KeptOncePerAccountAndIdHoweverOftenItIsSent) {
    ServerHarness h;
    Session s = h.login("m");
    Session other = h.login("other");
    const std::string id(32, 'a');
    for (int send = 0; send < 3; ++send) {
        Reply r = h.game(kScript, s, report(id));
        EXPECT_EQ(r.number("ret"), 0);
        EXPECT_EQ(r.text("report_id"), id);
    }
    // Another account's report with the same id is its own.
    Params withRecord = report(id);
    withRecord["record"] = "an attached record";
    EXPECT_EQ(h.game(kScript, other, withRecord).number("ret"), 0);
    EXPECT_EQ(linesWith(h, "battle report kept"), 2);
    EXPECT_EQ(linesWith(h, "battle report kept before"), 2);
}

TEST(BattleReport, ValuesNoBattleCanHaveAreRefusedAndNamed) {
    ServerHarness h;
    Session s = h.login("m");
    const struct {
        const char* field;
        std::string value;
        const char* reason;
    } cases[] = {
        {"report_id", std::string(31, 'a'), "32 hex digits"},
        {"report_id", std::string(32, 'A'), "32 hex digits"},
        {"scene", "0", "scene 0"},
        {"scene", "51", "scene is over 50"},
        {"level", "0", "level 0"},
        {"spent", "1000000000001", "spent is over"},
        {"won_drops", "1000000000001", "won_drops is over"},
        {"seconds", "2592001", "seconds is over"},
        {"ended_at", std::to_string(kStartTime + 86401), "ended_at is over"},
        {"build", "", "build text"},
        {"build", std::string(33, '1'), "build text"},
        {"record", std::string(48 * 1024 + 1, 'r'), "attached record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.substr(0, 40));
        Params params = report(std::string(32, 'b'));
        params[c.field] = c.value;
        Reply r = h.game(kScript, s, params);
        EXPECT_EQ(r.number("ret"), 1);
        EXPECT_EQ(r.text("report_id"), params["report_id"]) << "the game drops the report it names";
        EXPECT_NE(r.text("message").find(c.reason), std::string::npos) << r.text("message");
    }
    EXPECT_EQ(linesWith(h, "battle report kept"), 0);
    // A field that is no number is a malformed request, as in every script.
    Params bad = report(std::string(32, 'c'));
    bad["shots"] = "12a";
    bad["user_id"] = std::to_string(s.userId);
    auto r = h.post("/zombieHttpServer/game/battle_report.php", bad, s.token);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    // Without the account's token nothing is kept.
    Session stranger = s;
    stranger.token = std::string(64, '0');
    EXPECT_EQ(h.game(kScript, stranger, report(std::string(32, 'd'))).number("itoken"), 1);
    EXPECT_EQ(linesWith(h, "battle report kept"), 0);
}

}  // namespace
}  // namespace zombies::server::test
