// Every script that carries user_id needs that account's session token.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

// All cases post Alice's mac, so only user_id and the token vary. A refusal shows as a reply
// holding itoken and no is_reward, and an accepted call shows the reverse. Checking both fields
// keeps an empty or unrelated reply from passing in either direction.
TEST(Token, OnlyTheAccountsOwnFreshTokenIsAccepted) {
    ServerHarness h;
    Session alice = h.login("alice-mac");
    Session bob = h.login("bob-mac");
    struct Case {
        const char* what;
        long long userId;
        std::string token;
        bool accepted;
    } cases[] = {
        {"own token", alice.userId, alice.token, true},
        {"no token", alice.userId, "", false},
        {"made-up token", alice.userId, std::string(64, 'a'), false},
        {"another player's token", alice.userId, bob.token, false},
        {"token of a failed login (user 0)", 0, alice.token, false},
    };
    for (const auto& c : cases) {
        Reply r = h.call("/zombieHttpServer/game/daily_reward.php",
                         {{"ifa", ""}, {"mac", "alice-mac"}, {"user_id", std::to_string(c.userId)}}, c.token);
        EXPECT_EQ(r.has("itoken"), !c.accepted) << c.what;
        EXPECT_EQ(r.has("is_reward"), c.accepted) << c.what;
    }
}

TEST(Token, ExpiresAfterTheSessionLifetime) {
    ServerHarness h(R"({"session_days": 2})");
    Session s = h.login("m");
    EXPECT_FALSE(h.game("daily_reward.php", s).has("itoken"));
    // Two days are 172800 seconds, so the clock now stands one second past the lifetime set in the
    // configuration above.
    h.clock().advance(2 * 86400 + 1);
    EXPECT_TRUE(h.game("daily_reward.php", s).has("itoken"));
    // A new login with the same mac must work at once, which shows that the expiry hit the session
    // and not the account.
    Session again = h.login("m");
    EXPECT_FALSE(h.game("daily_reward.php", again).has("itoken"));
}

TEST(Token, OlderSessionsAreDroppedBeyondFourPerAccount) {
    ServerHarness h;
    Session first = h.login("m");
    // With the first login this makes five, one more than an account may keep. Moving the clock by
    // a second before each one leaves the first session strictly the oldest, so it is the one that
    // has to go.
    for (int i = 0; i < 4; ++i) {
        h.clock().advance(1);
        h.login("m");
    }
    EXPECT_TRUE(h.game("daily_reward.php", first).has("itoken"));
}

TEST(Token, LoginsAtTheSameMomentAllGetWorkingTokens) {
    ServerHarness h;
    std::vector<std::string> macs;
    for (int i = 0; i < 8; ++i) {
        macs.push_back("mac-" + std::to_string(i));
        h.login(macs.back());
    }
    // Four logins per account at once: as many as stay valid, so every token must work.
    std::vector<Session> sessions(macs.size() * 4);
    std::vector<std::thread> threads;
    // There are 32 threads for 8 macs, and the index modulo 8 spreads them evenly: threads 3, 11,
    // 19 and 27 all log in mac-3.
    for (size_t i = 0; i < sessions.size(); ++i) {
        // The index is captured by value because the loop changes it while threads run. Each
        // thread writes only its own element of a vector that was sized beforehand and never
        // grows, so no lock is needed.
        threads.emplace_back([&, i] {
            const std::string& mac = macs[i % macs.size()];
            Reply r = h.call("/marketing/keychain_login.php", {{"ifa", ""}, {"mac", mac}, {"username", ""}});
            sessions[i] = {r.number("user_id"), r.text("token"), r.text("username")};
        });
    }
    // The sessions may be read only after every thread has been joined.
    for (auto& t : threads) t.join();
    for (const auto& s : sessions) EXPECT_FALSE(h.game("daily_reward.php", s).has("itoken")) << s.userId;
}

TEST(Token, MissingOrMalformedUserIdIsABadRequest) {
    ServerHarness h;
    Session s = h.login("m");
    // The token is valid throughout, so the status 400 has to come from user_id alone. The last
    // value has twenty digits and does not fit a 64-bit integer.
    for (const char* userId : {"", "abc", "12x", "-5", "99999999999999999999"}) {
        auto r = h.post("/zombieHttpServer/game/daily_reward.php", {{"user_id", userId}}, s.token);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << "user_id '" << userId << "'";
    }
}

TEST(Token, NeverLogged) {
    ServerHarness h;
    Session s = h.login("m");
    h.game("daily_reward.php", s);
    h.call("/admin/login_test.php", {{"admin_key", "test-admin-key"}, {"ret", "0"}});
    h.call("/zombieHttpServer/game/ping.php", {});
    // A request's line is written after its reply went out, so the last ones may still be on their way.
    auto lines = h.logLines();
    // Polls for at most 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && lines.size() < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines = h.logLines();
    }
    // Too short a log has to fail here, because the loop below would pass on an empty one without
    // having checked a line.
    ASSERT_GE(lines.size(), 5u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(s.token), std::string::npos) << line;
        EXPECT_EQ(line.find("test-admin-key"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace zombies::server::test
