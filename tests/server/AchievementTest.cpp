// Achievements: what a player reached is kept per account, a reward is paid once per account and
// achievement (also when claims race or come from a second installation), malformed lists are refused.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

// Achievement number -> claimed, as the list reply gives them.
std::map<long long, long long> listed(const Reply& r) {
    std::map<long long, long long> out;
    for (long long i = 0; i < r.number("num"); ++i) {
        const std::string group = "data" + std::to_string(i);
        out[r.number(group, "achievement_id")] = r.number(group, "claimed");
    }
    return out;
}

Reply list(ServerHarness& h, const Session& s, const std::string& ids) {
    return h.game("achievement_list.php", s, {{"achievement_ids", ids}});
}

long long claim(ServerHarness& h, const Session& s, int id) {
    return h.game("achievement_claim.php", s, {{"achievement_id", std::to_string(id)}}).number("ret");
}

TEST(Achievement, ReachedAndClaimedComeBackToTheAccount) {
    ServerHarness h;
    Session s = h.login("device-a");
    EXPECT_EQ(list(h, s, "").number("num"), 0);
    EXPECT_EQ(listed(list(h, s, "3,1,3")), (std::map<long long, long long>{{1, 0}, {3, 0}}));
    EXPECT_EQ(claim(h, s, 3), 0);
    EXPECT_EQ(claim(h, s, 3), 1) << "paid twice";
    // A claim also counts as reaching: a reward claimed before the list was sent is still known.
    EXPECT_EQ(claim(h, s, 12), 0);

    // A new installation on the same device logs in to the same account and reports nothing yet.
    Session again = h.login("device-a");
    EXPECT_EQ(again.userId, s.userId);
    EXPECT_EQ(listed(list(h, again, "")), (std::map<long long, long long>{{1, 0}, {3, 1}, {12, 1}}));
    EXPECT_EQ(claim(h, again, 3), 1);

    // Another account has its own.
    Session other = h.login("device-b");
    EXPECT_EQ(claim(h, other, 3), 0);
    EXPECT_EQ(listed(list(h, other, "")), (std::map<long long, long long>{{3, 1}}));
}

TEST(Achievement, MalformedRequestsAreRefused) {
    ServerHarness h;
    Session s = h.login("m");
    std::string many;
    for (int i = 1; i <= 101; ++i) many += (i > 1 ? "," : "") + std::to_string(i);
    for (const std::string& ids :
         std::vector<std::string>{"1,,2", "0", "1000", "1;DROP TABLE achievements", "-4", "1,2,", many}) {
        auto r = h.post("/zombieHttpServer/game/achievement_list.php",
                        {{"achievement_ids", ids}, {"user_id", std::to_string(s.userId)}}, s.token);
        ASSERT_TRUE(r) << ids;
        EXPECT_EQ(r->status, 400) << ids;
    }
    for (const char* id : {"", "0", "1000", "x"}) {
        auto r = h.post("/zombieHttpServer/game/achievement_claim.php",
                        {{"achievement_id", id}, {"user_id", std::to_string(s.userId)}}, s.token);
        ASSERT_TRUE(r) << id;
        EXPECT_EQ(r->status, 400) << id;
    }
    EXPECT_EQ(list(h, s, "").number("num"), 0) << "a refused list recorded something";
}

TEST(Achievement, ClaimsNeedTheAccountsToken) {
    ServerHarness h;
    Session owner = h.login("owner");
    Session other = h.login("other");
    // Another player's token for the owner's number.
    Reply r = h.call("/zombieHttpServer/game/achievement_claim.php",
                     {{"achievement_id", "5"}, {"user_id", std::to_string(owner.userId)}}, other.token);
    EXPECT_EQ(r.number("itoken"), 1);
    EXPECT_EQ(claim(h, owner, 5), 0) << "the refused claim was paid";
}

TEST(Achievement, RacingClaimsPayOnce) {
    ServerHarness h;
    Session first = h.login("device");
    Session second = h.login("device");  // a second installation on the same account
    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&, i] {
            if (claim(h, i % 2 ? first : second, 9) == 0) ++paid;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), 1);
}

}  // namespace
}  // namespace zombies::server::test
