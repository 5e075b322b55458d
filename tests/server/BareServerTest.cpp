// The server on its own, without the front: it reads every request head strictly, answers pipelined
// requests in order, keeps serving beside many slow and idle connections, and never shares its port.

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <vector>

#include "RawHttp.h"
#include "ServerHarness.h"
#include "support/ServerProcess.h"

namespace zombies::server::test {
namespace {

using testsupport::ServerProcess;

const std::string kPing = "/zombieHttpServer/game/ping.php";
const std::string kCreate = "/marketing/keychain_create.php";
const std::string kLogin = "/marketing/keychain_login.php";

TEST(BareServer, MalformedHeadsAreRefusedAndWhatFollowsThemNeverRuns) {
    ServerHarness h;
    const std::string body = ServerHarness::body({}, "");
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    const std::string hidden =
        rawPost(kCreate, ServerHarness::body({{"channel", "1"}, {"ifa", ""}, {"mac", "smuggled"}}, ""));
    struct Case {
        const char* what;
        std::string head;
        int status;
    } cases[] = {
        {"a header line without a colon", "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nX-Broken\r\n" + length,
         400},
        {"a folded header line",
         "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nX-A: 1\r\n  continued\r\n" + length, 400},
        {"a space before the colon", "POST " + kPing + " HTTP/1.1\r\nHost : t\r\n" + length, 400},
        {"a control character in a value", "POST " + kPing + " HTTP/1.1\r\nHost: t\x01\r\n" + length, 400},
        {"a length that is no number", "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nContent-Length: 1e3\r\n",
         400},
        {"a request line of four words", "POST " + kPing + " HTTP/1.1 extra\r\nHost: t\r\n" + length, 400},
        {"chunked coding", "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n", 501},
    };
    for (const auto& c : cases) {
        RawConnection connection(h.port());
        ASSERT_TRUE(connection.send(c.head + "\r\n" + body + hidden)) << c.what;
        auto replies = connection.replies(2, 300);
        ASSERT_EQ(replies.size(), 1u) << c.what << ": the connection ends with the refusal";
        EXPECT_EQ(replies[0].status, c.status) << c.what;
    }
    Reply login = h.call(kLogin, {{"ifa", ""}, {"mac", "smuggled"}, {"username", ""}});
    EXPECT_EQ(login.number("ret"), -1) << "a request behind a malformed one ran";
    bool logged = false;
    for (const auto& line : h.logLines())
        logged = logged || line.find("header line without a colon") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(BareServer, PipelinedRequestsAreAnsweredInOrder) {
    ServerHarness h;
    const std::string body = ServerHarness::body({}, "");
    RawConnection c(h.port());
    c.send(rawPost(kPing, body) + rawPost("/zombieHttpServer/game/res_version.php", body) +
           rawPost(kPing, body) + rawPost("/zombieHttpServer/game/nothing.php", body) + rawPost(kPing, body));
    auto replies = c.replies(5);
    ASSERT_EQ(replies.size(), 5u);
    const int statuses[] = {200, 200, 200, 404, 200};
    for (size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i].status, statuses[i]) << "reply " << i;
    EXPECT_EQ(replies[0].body.find("res_version"), std::string::npos);
    EXPECT_NE(replies[1].body.find("<res_version>"), std::string::npos) << replies[1].body;
    EXPECT_EQ(replies[2].body.find("res_version"), std::string::npos);
}

TEST(BareServer, ABodyAskedForWithExpectContinueArrivesAfterTheInterimAnswer) {
    ServerHarness h;
    const std::string body = ServerHarness::body({}, "");
    RawConnection c(h.port());
    c.send("POST " + kPing + " HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n");
    auto interim = c.replies(1, 2000);
    ASSERT_EQ(interim.size(), 1u);
    EXPECT_EQ(interim[0].status, 100);
    c.send(body);
    auto replies = c.replies(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_NE(replies[0].body.find("<ret>0</ret>"), std::string::npos);
}

TEST(BareServer, SlowAndIdleConnectionsHoldNoRequestThread) {
    // Four request threads and four hundred connections that hold on: heads that never finish, and
    // kept-alive connections gone quiet after one request.
    ServerHarness h("{}", [](ServerSettings& s) {
        s.threads = 4;
        s.headerTimeoutSeconds = 1;
        s.keepAliveSeconds = 30;
    });
    std::vector<std::unique_ptr<RawConnection>> slow, idle;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(h.port()));
        slow.back()->send("POST " + kPing + " HTTP/1.1\r\nHo");
        idle.push_back(std::make_unique<RawConnection>(h.port()));
        idle.back()->send(rawPost(kPing, ServerHarness::body({}, "")));
    }
    for (auto& c : idle) ASSERT_EQ(c->replies(1).size(), 1u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(h.call(kPing, {}).number("ret"), 0) << "ping " << i;
    // A head that takes longer than the header time-out is closed; an idle connection still serves.
    EXPECT_TRUE(slow.front()->closedWithin(4000));
    idle.back()->send(rawPost(kPing, ServerHarness::body({}, "")));
    EXPECT_EQ(idle.back()->replies(1).size(), 1u);
}

TEST(BareServer, ASecondServerOnTheSamePortRefusesToStart) {
    ServerHarness first;
    try {
        ServerHarness second("{}", [&](ServerSettings& s) { s.port = first.port(); });
        ADD_FAILURE() << "two servers listen on port " << first.port();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("another server holds that port"), std::string::npos)
            << e.what();
    }
    TempDir data, content;
    ServerProcess program({ZOMBIES_SERVER_EXE, "--port", std::to_string(first.port()), "--data",
                           data.path().string(), "--content", content.path().string(), "--quiet"});
    EXPECT_EQ(program.port(), 0);
    EXPECT_EQ(program.stopWith(SIGTERM), 1);
    EXPECT_NE(program.log().find("another server holds that port"), std::string::npos) << program.log();
    EXPECT_EQ(first.call(kPing, {}).number("ret"), 0) << "the first server still serves";
}

}  // namespace
}  // namespace zombies::server::test
