// The install report of the advertising channel: asked for until received, received once.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

// The report turns the query's answer from 0 to 1, and a repeated report gets success 0. The
// second session sends the very same device values and still reads 0, so the state follows the
// session's account and not the mac in the request.
TEST(Activation, QueryThenReportOnce) {
    ServerHarness h;
    Session s = h.login("m");
    Session other = h.login("other");
    const Params device{{"ifa", ""}, {"mac", "m"}};
    EXPECT_EQ(h.game("query_activate_game.php", s, device).number("res"), 0);

    Reply first = h.game("limei_ad_activate_game.php", s, device);
    EXPECT_EQ(first.number("success"), 1);
    EXPECT_FALSE(first.text("message").empty());
    EXPECT_EQ(h.game("query_activate_game.php", s, device).number("res"), 1);
    EXPECT_EQ(h.game("limei_ad_activate_game.php", s, device).number("success"), 0);

    EXPECT_EQ(h.game("query_activate_game.php", other, device).number("res"), 0);
}

TEST(Activation, ExitTimeAndPushTokenAreAccepted) {
    ServerHarness h;
    Session s = h.login("m");
    for (const char* script : {"record_exit_time.php", "exit_game.php"}) {
        EXPECT_EQ(h.game(script, s).number("ret"), 0) << script;
    }
    // An empty token is a valid report and gets the same 0.
    EXPECT_EQ(h.game("send_push_token.php", s, {{"push_token", ""}}).number("ret"), 0);
}

}  // namespace
}  // namespace zombies::server::test
