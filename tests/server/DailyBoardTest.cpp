// The verification queue and the daily boards: reports with records queue for the verifiers, who
// never take the same record; only verified battles reach the day's boards, ranked by each
// player's best battle, with the asker's own place.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <thread>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

Params report(const std::string& id, const std::string& record) {
    return {{"report_id", id},
            {"scene", "1"},
            {"level", "3"},
            {"shots", "50"},
            {"spent", "500"},
            {"won_drops", "400"},
            {"won_level", "0"},
            {"won_gift", "0"},
            {"won_minigame", "0"},
            {"seconds", "60"},
            {"ended_at", "1773143900"},
            {"build", "0.1.0"},
            {"record", record}};
}

std::string reportId(int n) {
    std::string id = std::to_string(n);
    return std::string(32 - id.size(), '0') + id;
}

CheckResult verified(int64_t won, int64_t biggest) {
    CheckResult r;
    r.verdict = CheckVerdict::Verified;
    r.won = won;
    r.biggestCatch = biggest;
    return r;
}

TEST(DailyBoard, TwoVerifiersNeverTakeTheSameRecord) {
    ServerHarness h;
    Session s = h.login("m");
    constexpr int kReports = 40;
    for (int i = 0; i < kReports; ++i)
        ASSERT_EQ(h.game("battle_report.php", s, report(reportId(i), "r")).number("ret"), 0);
    // A report without a record is kept but never queued.
    Params bare = report(reportId(99), "");
    bare.erase("record");
    ASSERT_EQ(h.game("battle_report.php", s, bare).number("ret"), 0);
    EXPECT_EQ(h.server().store().pendingBattleChecks(), kReports);

    std::vector<std::string> takenBy[2];
    std::thread verifiers[2];
    for (int v = 0; v < 2; ++v)
        verifiers[v] = std::thread([&, v] {
            const std::string name = "verifier-" + std::to_string(v);
            for (;;) {
                const auto taken = h.server().store().takeBattleChecks(name, 3, kStartTime, kStartTime - 600);
                if (taken.empty()) break;
                for (const BattleCheck& c : taken) {
                    takenBy[v].push_back(c.reportId);
                    EXPECT_TRUE(h.server().store().judgeBattleCheck(c.userId, c.reportId, name,
                                                                    verified(1, 1), kStartTime));
                }
            }
        });
    for (std::thread& t : verifiers) t.join();
    std::set<std::string> all(takenBy[0].begin(), takenBy[0].end());
    for (const std::string& id : takenBy[1]) EXPECT_TRUE(all.insert(id).second) << id << " taken twice";
    EXPECT_EQ(all.size(), static_cast<size_t>(kReports));
    EXPECT_EQ(h.server().store().pendingBattleChecks(), 0);
}

TEST(DailyBoard, AHeldRecordIsJudgedByItsHolderOnlyAndTakenAgainWhenItsLeaseIsOver) {
    ServerHarness h;
    Session s = h.login("m");
    ASSERT_EQ(h.game("battle_report.php", s, report(reportId(1), "packed")).number("ret"), 0);
    GameStore& store = h.server().store();
    const auto first = store.takeBattleChecks("a", 5, kStartTime, kStartTime - 600);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].record, "packed");
    EXPECT_EQ(first[0].claimedSpent, 500);
    EXPECT_EQ(first[0].claimedWon, 400);
    EXPECT_TRUE(store.takeBattleChecks("b", 5, kStartTime + 10, kStartTime - 590).empty()) << "still held";
    EXPECT_FALSE(store.judgeBattleCheck(first[0].userId, first[0].reportId, "b", verified(1, 1), kStartTime));
    // "a" died: after its lease "b" takes it, and "a"'s late judgement no longer counts.
    ASSERT_EQ(store.takeBattleChecks("b", 5, kStartTime + 700, kStartTime + 100).size(), 1u);
    EXPECT_FALSE(store.judgeBattleCheck(first[0].userId, first[0].reportId, "a", verified(1, 1), kStartTime));
    EXPECT_TRUE(store.judgeBattleCheck(first[0].userId, first[0].reportId, "b", verified(1, 1), kStartTime));
}

// A seeded day: five players, several battles each, some that did not verify.
TEST(DailyBoard, TheDaysBoardsHoldEachPlayersBestVerifiedBattle) {
    ServerHarness h;
    GameStore& store = h.server().store();
    std::vector<Session> players;
    for (const char* mac : {"p1", "p2", "p3", "p4", "p5"}) players.push_back(h.login(mac));
    struct Battle {
        int player;
        CheckVerdict verdict;
        int64_t won, biggest;
    };
    const Battle day[] = {
        {0, CheckVerdict::Verified, 300, 40},
        {0, CheckVerdict::Verified, 900, 25},
        {1, CheckVerdict::Verified, 500, 90},
        {1, CheckVerdict::Parted, 99999, 99999},  // a forged claim
        {2, CheckVerdict::Unreplayable, 5000, 500},
        {3, CheckVerdict::Verified, 500, 60},
        {4, CheckVerdict::Verified, 100, 90},
    };
    int n = 0;
    for (const Battle& b : day)
        ASSERT_EQ(h.game("battle_report.php", players[b.player], report(reportId(++n), "r")).number("ret"),
                  0);
    const auto taken = store.takeBattleChecks("v", 100, kStartTime, kStartTime - 600);
    ASSERT_EQ(taken.size(), std::size(day));
    for (const BattleCheck& c : taken) {
        const Battle& b = day[std::stoi(c.reportId) - 1];
        CheckResult r = verified(b.won, b.biggest);
        r.verdict = b.verdict;
        ASSERT_TRUE(store.judgeBattleCheck(c.userId, c.reportId, "v", r, kStartTime));
    }
    EXPECT_EQ(store.unverifiedBattles(10).size(), 2u);

    // Player 2 (index 1) asks: ties go to the older account.
    Reply board = h.game("daily_board.php", players[1]);
    EXPECT_EQ(board.number("ret"), 0);
    EXPECT_EQ(board.text("date"), "2026-03-10");
    const struct {
        const char* prefix;
        std::vector<std::pair<int, int64_t>> places;  // player index, value
        int64_t ownRank;
    } expected[] = {
        {"catch", {{1, 90}, {4, 90}, {3, 60}, {0, 40}}, 1},
        {"won", {{0, 900}, {1, 500}, {3, 500}, {4, 100}}, 2},
    };
    for (const auto& e : expected) {
        const std::string prefix = e.prefix;
        EXPECT_EQ(board.number((prefix + "_num").c_str()), static_cast<long long>(e.places.size())) << prefix;
        for (size_t i = 0; i < e.places.size(); ++i) {
            const std::string group = prefix + std::to_string(i);
            EXPECT_EQ(board.number(group, "rank"), static_cast<long long>(i + 1)) << group;
            EXPECT_EQ(board.text(group, "name"), players[e.places[i].first].username) << group;
            EXPECT_EQ(board.number(group, "value"), e.places[i].second) << group;
        }
        EXPECT_EQ(board.number(("own_" + prefix + "_rank").c_str()), e.ownRank) << prefix;
    }
    // Player 3 has nothing verified: no place of its own; the next day's boards are empty.
    Reply none = h.game("daily_board.php", players[2]);
    EXPECT_EQ(none.number("own_catch_rank"), 0);
    EXPECT_EQ(none.number("own_won_value"), 0);
    h.clock().advance(86400);
    Reply tomorrow = h.game("daily_board.php", players[0]);
    EXPECT_EQ(tomorrow.number("catch_num"), 0);
    EXPECT_EQ(tomorrow.text("date"), "2026-03-11");
}

// The operator's live view lists the battles that did not verify and counts what still waits.
TEST(DailyBoard, TheLiveViewShowsWhatDidNotVerify) {
    ServerHarness h("{}", [](ServerSettings& settings) { settings.adminKey = "board-admin-key"; });
    GameStore& store = h.server().store();
    Session s = h.login("m");
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(h.game("battle_report.php", s, report(reportId(i), "r")).number("ret"), 0);
    const auto taken = store.takeBattleChecks("v", 2, kStartTime, kStartTime - 600);
    ASSERT_EQ(taken.size(), 2u);
    CheckResult parted;
    parted.verdict = CheckVerdict::Parted;
    parted.partedAt = 1860;
    parted.why = "won claimed 1400, replayed 400";
    ASSERT_TRUE(store.judgeBattleCheck(taken[0].userId, taken[0].reportId, "v", parted, kStartTime + 5));
    CheckResult other;
    other.why = "reported by build 9.9.9";
    ASSERT_TRUE(store.judgeBattleCheck(taken[1].userId, taken[1].reportId, "v", other, kStartTime + 9));

    auto r = h.post("/admin/live.json", {{"admin_key", "board-admin-key"}, {"days", "7"}});
    ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    const nlohmann::json f = nlohmann::json::parse(r->body);
    EXPECT_EQ(f["pending_checks"], 1);
    ASSERT_EQ(f["unverified"].size(), 2u);
    EXPECT_EQ(f["unverified"][0]["verdict"], "unreplayable") << "newest first";
    EXPECT_EQ(f["unverified"][1]["verdict"], "parted");
    EXPECT_EQ(f["unverified"][1]["parted_at"], 1860);
    EXPECT_EQ(f["unverified"][1]["why"], parted.why);
    EXPECT_EQ(f["unverified"][1]["report_id"], taken[0].reportId);
}

}  // namespace
}  // namespace zombies::server::test
