// The daily reward: open once per calendar day, consecutive days counted, a gap restarts the run.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

struct DayState {
    long long isReward;
    long long day;
};

DayState query(ServerHarness& h, const Session& s) {
    Reply r = h.game("daily_reward.php", s, {{"ifa", ""}, {"mac", "m"}});
    return {r.number("is_reward"), r.number("continues_counts")};
}

long long take(ServerHarness& h, const Session& s) {
    return h.game("daily_reward_get.php", s).number("ret");
}

TEST(DailyReward, ConsecutiveDaysAndAGap) {
    ServerHarness h;
    Session s = h.login("m");
    // Day 1: open, first day of a run.
    EXPECT_EQ(query(h, s).isReward, 0);
    EXPECT_EQ(query(h, s).day, 1);
    EXPECT_EQ(take(h, s), 0);
    EXPECT_EQ(take(h, s), 1) << "taken twice on one day";
    // Taken: closed, and a second start the same day must not restart the run (day stays above 1).
    EXPECT_EQ(query(h, s).isReward, 1);
    EXPECT_EQ(query(h, s).day, 2);

    // Day 2 (the next calendar day, though less than 24 hours later): open, the run goes on.
    h.clock().set(kStartTime + 12 * 3600 + 60);  // 00:01 the next day
    EXPECT_EQ(query(h, s).isReward, 0);
    EXPECT_EQ(query(h, s).day, 2);
    EXPECT_EQ(take(h, s), 0);

    // Day 3: open again, day 3 of the run.
    h.clock().advance(86400);
    EXPECT_EQ(query(h, s).day, 3);
    EXPECT_EQ(take(h, s), 0);

    // Two days later (day 5, day 4 missed): the run starts again.
    h.clock().advance(2 * 86400);
    DayState afterGap = query(h, s);
    EXPECT_EQ(afterGap.isReward, 0);
    EXPECT_EQ(afterGap.day, 1);
    Reply taken = h.game("daily_reward_get.php", s);
    EXPECT_EQ(taken.number("ret"), 0);
    EXPECT_EQ(taken.number("continues_counts"), 1);
}

TEST(DailyReward, CalendarDayFollowsTheConfiguredZone) {
    // 12:00 UTC + 13 h = 01:00 the next day in the server's zone.
    ServerHarness h(R"({"daily": {"utc_offset_minutes": 780}})");
    Session s = h.login("m");
    EXPECT_EQ(take(h, s), 0);
    h.clock().advance(23 * 3600);  // 11:00 UTC next day = 00:00 the day after in the zone
    EXPECT_EQ(query(h, s).isReward, 0);
    EXPECT_EQ(query(h, s).day, 2);
}

TEST(DailyReward, RacingTakesPayOnce) {
    ServerHarness h;
    Session s = h.login("m");
    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&] {
            if (take(h, s) == 0) ++paid;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), 1);
}

}  // namespace
}  // namespace zombies::server::test
