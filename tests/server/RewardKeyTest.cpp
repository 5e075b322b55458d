// Reward keys: every account's own keys, redeeming (once per redeemer), campaign codes, giver rewards.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

// Redeeming a key pays entry 1 (1000 money, 100 diamond) and owes the giver entry 2 (700 and 70).
// Both campaign codes pay entry 5. The expiry of winter2025 equals kStartTime, so that code has
// already ended when the harness clock starts.
const char* kConfig = R"({
  "reward_table": [{"entry": 1, "money": 1000, "diamond": 100},
                   {"entry": 2, "money": 700, "diamond": 70},
                   {"entry": 5, "money": 500, "diamond": 50}],
  "referral": {"keys_per_account": 3, "redeem_entry": 1, "giver_entry": 2},
  "exchange_codes": [{"code": "Spring2026", "entry": 5, "max_redeemers": 2},
                     {"code": "winter2025", "entry": 5, "expires": 1773144000}]
})";

// Reads num first and then the groups data0, data1 and so on up to it. A reply without num gives
// an empty list, so a test that indexes the result relies on the server having sent the keys.
std::vector<std::string> keysOf(ServerHarness& h, const Session& s) {
    Reply r = h.game("reward_key_give.php", s);
    EXPECT_EQ(r.number("ret"), 0);
    std::vector<std::string> keys;
    for (long long i = 0; i < r.number("num"); ++i)
        keys.push_back(r.text("data" + std::to_string(i), "reward_key"));
    return keys;
}

Reply redeem(ServerHarness& h, const Session& s, const std::string& code) {
    return h.game("reward_key_get.php", s, {{"reward_key", code}});
}

struct Sum {
    long long money = 0, diamond = 0, rows = 0;
};

// Adds up the amounts over the reply's rows and keeps the row count. A reply with no rows gives
// zeros.
Sum giverSum(const Reply& r) {
    Sum sum;
    sum.rows = r.number("num");
    for (long long i = 0; i < sum.rows; ++i) {
        sum.money += r.number("data" + std::to_string(i), "money");
        sum.diamond += r.number("data" + std::to_string(i), "diamond");
    }
    return sum;
}

TEST(RewardKey, EachAccountHasThreeStableLowerCaseKeys) {
    ServerHarness h(kConfig);
    Session a = h.login("a");
    Session b = h.login("b");
    auto keys = keysOf(h, a);
    ASSERT_EQ(keys.size(), 3u);
    for (const auto& key : keys) {
        EXPECT_EQ(key.size(), 12u);
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << key;
    }
    // Asking again must return the same keys in the same order, and another account must not get
    // the same list.
    EXPECT_EQ(keysOf(h, a), keys);
    EXPECT_NE(keysOf(h, b), keys);
}

TEST(RewardKey, RedeemAnswers) {
    ServerHarness h(kConfig);
    Session giver = h.login("giver");
    Session friend1 = h.login("friend1");
    Session friend2 = h.login("friend2");
    Session friend3 = h.login("friend3");
    auto keys = keysOf(h, giver);
    // Two leading spaces and capital letters together check that the server trims and folds case
    // before it looks the key up. The expected answer is 2, the one for a repeat, and not 1, the
    // one for an unknown code.
    std::string typedInCapitals = "  " + keys[0];
    for (char& c : typedInCapitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    // The rows run in order against one server, so each depends on those before it. For example,
    // spring2026 allows two redeemers: friend1 and friend2 use them up, which is why friend3 gets
    // 2. Moving a row can change the answers of later ones.
    struct Case {
        const char* what;
        const Session& who;
        std::string code;
        long long ret, money, diamond;
    } cases[] = {
        {"a friend's key pays the redeem entry", friend1, keys[0], 0, 1000, 100},
        {"the same key again", friend1, keys[0], 2, 0, 0},
        {"the same key typed in capitals", friend1, typedInCapitals, 2, 0, 0},
        {"another key of the same giver", friend1, keys[1], 0, 1000, 100},
        {"own key", giver, keys[2], 4, 0, 0},
        {"unknown code", friend1, "nosuchcode12", 1, 0, 0},
        {"empty code", friend1, "", 1, 0, 0},
        {"campaign code", friend1, "spring2026", 0, 500, 50},
        {"campaign code again", friend1, "spring2026", 2, 0, 0},
        {"campaign code, second redeemer", friend2, "SPRING2026", 0, 500, 50},
        {"campaign code after its last redeemer", friend3, "spring2026", 2, 0, 0},
        {"campaign code past its end", friend1, "winter2025", 3, 0, 0},
    };
    // Money and diamond are checked on refusals too: a refused code must report zero for both.
    for (const auto& c : cases) {
        Reply r = redeem(h, c.who, c.code);
        EXPECT_EQ(r.number("ret"), c.ret) << c.what;
        EXPECT_EQ(r.number("money"), c.money) << c.what;
        EXPECT_EQ(r.number("diamond"), c.diamond) << c.what;
    }
}

TEST(RewardKey, GiverRewardsAccumulateAndAreCollectedOnce) {
    ServerHarness h(kConfig);
    Session giver = h.login("giver");
    auto keys = keysOf(h, giver);
    // Each login makes a different account, because a key pays once per redeemer. Three friends
    // use the first key and a fourth uses the second, so the giver is owed 4 * 700 = 2800 money in
    // two rows.
    for (const char* mac : {"f1", "f2", "f3"}) EXPECT_EQ(redeem(h, h.login(mac), keys[0]).number("ret"), 0);
    EXPECT_EQ(redeem(h, h.login("f4"), keys[1]).number("ret"), 0);

    Sum pending = giverSum(h.game("reward_key_giver_get_check.php", giver));
    EXPECT_EQ(pending.rows, 2);  // one row per key
    EXPECT_EQ(pending.money, 4 * 700);
    EXPECT_EQ(pending.diamond, 4 * 70);
    // Checking does not collect.
    EXPECT_EQ(giverSum(h.game("reward_key_giver_get_check.php", giver)).money, 4 * 700);

    Sum collected = giverSum(h.game("reward_key_giver_get.php", giver));
    EXPECT_EQ(collected.money, 4 * 700);
    EXPECT_EQ(collected.diamond, 4 * 70);
    // Collecting empties the debt, so both a second collect and a check now list no rows.
    EXPECT_EQ(giverSum(h.game("reward_key_giver_get.php", giver)).rows, 0);
    EXPECT_EQ(giverSum(h.game("reward_key_giver_get_check.php", giver)).rows, 0);

    // A later redemption is owed afresh.
    EXPECT_EQ(redeem(h, h.login("f5"), keys[2]).number("ret"), 0);
    // Just the new redemption is paid: 700, not 5 * 700, since the first four were already
    // collected.
    EXPECT_EQ(giverSum(h.game("reward_key_giver_get.php", giver)).money, 700);
}

TEST(RewardKey, TheAdminScriptMakesFriendsWhoRedeemTheFirstKey) {
    ServerHarness h(kConfig);
    Session giver = h.login("giver");
    // Posts the admin form for the given giver. It goes through call(), so a status other than 200
    // fails the test.
    auto made = [&](long long userId, const char* count) {
        return h.call(
            "/admin/referral_reward.php",
            {{"admin_key", "test-admin-key"}, {"user_id", std::to_string(userId)}, {"count", count}});
    };
    Reply r = made(giver.userId, "3");
    EXPECT_EQ(r.number("ret"), 0);
    EXPECT_EQ(r.number("num"), 3);
    Sum pending = giverSum(h.game("reward_key_giver_get_check.php", giver));
    // Each of the three made friends owes the giver the same 700 and 70 as a real redeemer would.
    EXPECT_EQ(pending.money, 3 * 700);
    EXPECT_EQ(pending.diamond, 3 * 70);
    EXPECT_EQ(giverSum(h.game("reward_key_giver_get.php", giver)).money, 3 * 700);
    EXPECT_EQ(giverSum(h.game("reward_key_giver_get.php", giver)).rows, 0);
    // Uses post() because call() would fail the test on the expected 403.
    auto refused = h.post("/admin/referral_reward.php", {{"admin_key", "wrong"}, {"user_id", "1"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
}

// Sends the same request from 16 threads at once, first to redeem and then to collect. If the
// server checked and recorded in separate steps, two requests could both be paid. The totals are
// atomic because the threads add to them together.
TEST(RewardKey, RacingRedeemsAndCollectsPayOnce) {
    ServerHarness h(kConfig);
    Session giver = h.login("giver");
    Session redeemer = h.login("redeemer");
    // Copied into a string of its own, since the vector returned by keysOf() is gone after this
    // statement.
    const std::string key = keysOf(h, giver)[0];

    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&] {
            if (redeem(h, redeemer, key).number("ret") == 0) ++paid;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), 1);

    std::atomic<long long> collected{0};
    // The joined threads must be removed first, because joining them a second time would throw.
    threads.clear();
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&] { collected += giverSum(h.game("reward_key_giver_get.php", giver)).money; });
    }
    for (auto& t : threads) t.join();
    // One redemption was paid, so the 16 collects together must yield a single 700.
    EXPECT_EQ(collected.load(), 700);
}

}  // namespace
}  // namespace zombies::server::test
