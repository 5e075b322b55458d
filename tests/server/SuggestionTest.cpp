// Suggestions: commit, query (newest first), the operator's reply.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

TEST(Suggestion, CommitQueryAndReply) {
    ServerHarness h;
    Session s = h.login("m");
    Session other = h.login("other");
    // The ampersand and angle brackets have to survive both the form encoding of the request and
    // the XML of the reply.
    EXPECT_EQ(
        h.game("suggestion_commit.php", s, {{"suggestion", "More bosses & <zombies>, please"}}).number("ret"),
        0);
    // Moves the clock from 12:00:00 to 12:01:30, which gives the two suggestions different times
    // and is the commit_time expected below.
    h.clock().advance(90);
    EXPECT_EQ(
        h.game("suggestion_commit.php", s, {{"suggestion", "Wheel is great \xe2\x9c\x93"}}).number("ret"), 0);
    EXPECT_EQ(h.game("suggestion_commit.php", other, {{"suggestion", "not yours"}}).number("ret"), 0);
    // Text of spaces alone is refused with 1 and must not be stored, so the query below finds two
    // rows.
    EXPECT_EQ(h.game("suggestion_commit.php", s, {{"suggestion", "   "}}).number("ret"), 1);

    Reply q = h.game("suggestion_query.php", s);
    ASSERT_EQ(q.number("num"), 2);
    EXPECT_EQ(q.text("data0", "suggestion"), "Wheel is great \xe2\x9c\x93");
    EXPECT_EQ(q.text("data0", "commit_time"), "2026-03-10 12:01:30");
    EXPECT_EQ(q.text("data1", "suggestion"), "More bosses & <zombies>, please");
    EXPECT_EQ(q.text("data1", "reply"), "");

    // The operator lists the unanswered ones and replies.
    Reply open = h.call("/admin/suggestions.php", {{"admin_key", "test-admin-key"}});
    // Two suggestions from the first account and one from the other.
    ASSERT_EQ(open.number("num"), 3);
    // The operator's list starts with the oldest, while the player's starts with the newest. The
    // reply to data0 here therefore shows up under data1 in the player's query.
    const std::string firstId = open.text("data0", "id");
    EXPECT_EQ(
        h.call("/admin/suggestion_reply.php",
               {{"admin_key", "test-admin-key"}, {"id", firstId}, {"reply", "Coming in the next update!"}})
            .number("ret"),
        0);
    EXPECT_EQ(h.game("suggestion_query.php", s).text("data1", "reply"), "Coming in the next update!");
    // An answered suggestion leaves the list: 3 - 1 = 2.
    EXPECT_EQ(h.call("/admin/suggestions.php", {{"admin_key", "test-admin-key"}}).number("num"), 2);
}

TEST(Suggestion, OversizedTextIsRefused) {
    ServerHarness h;
    Session s = h.login("m");
    // Goes through post() because call() would fail the test on a status of 400, so the user id
    // and token that game() normally adds are given by hand.
    auto r = h.post("/zombieHttpServer/game/suggestion_commit.php",
                    {{"suggestion", std::string(4001, 'x')}, {"user_id", std::to_string(s.userId)}}, s.token);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    // The refused text must not have been stored.
    EXPECT_EQ(h.game("suggestion_query.php", s).number("num"), 0);
}

}  // namespace
}  // namespace zombies::server::test
