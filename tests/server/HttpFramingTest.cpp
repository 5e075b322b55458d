// How the server itself reads requests: lengths that disagree are refused along with the rest of their
// connection, form bodies are read up to the documented limit, a database lock held too long ends in a
// retry answer.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "RawHttp.h"
#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

const std::string kPing = "/zombieHttpServer/game/ping.php";
const std::string kCreate = "/marketing/keychain_create.php";
const std::string kLogin = "/marketing/keychain_login.php";

TEST(HttpFraming, AmbiguousLengthsAreRefusedWithTheRestOfTheirConnection) {
    ServerHarness h;
    const std::string body = ServerHarness::body({}, "");
    // The request hidden behind each ambiguous one would make an account; it must never run.
    const std::string hidden =
        rawPost(kCreate, ServerHarness::body({{"channel", "1"}, {"ifa", ""}, {"mac", "smuggled"}}, ""));
    struct Case {
        const char* what;
        std::string request;
    } cases[] = {
        {"two different lengths", "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nContent-Length: 0\r\n\r\n" + body},
        {"the same length twice",
         "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body},
        {"a length with chunked coding",
         "POST " + kPing + " HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size() + 5) +
             "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + body},
    };
    for (const auto& c : cases) {
        RawConnection connection(h.port());
        ASSERT_TRUE(connection.send(c.request + hidden)) << c.what;
        auto replies = connection.replies(2, 300);
        ASSERT_FALSE(replies.empty()) << c.what;
        EXPECT_EQ(replies[0].status, 400) << c.what;
        for (const auto& r : replies) EXPECT_NE(r.status, 200) << c.what << ": " << r.body;
    }
    Reply login = h.call(kLogin, {{"ifa", ""}, {"mac", "smuggled"}, {"username", ""}});
    EXPECT_EQ(login.number("ret"), -1) << "a request behind an ambiguous one ran";
    EXPECT_EQ(h.call(kPing, {}).number("ret"), 0);
}

TEST(HttpFraming, FormBodiesAreReadUpToTheDocumentedLimit) {
    ServerHarness h;
    Session s = h.login("m");
    // 1,300 three-byte characters: 3,900 bytes of text, over 11 KiB once percent-encoded.
    std::string text;
    for (int i = 0; i < 1300; ++i) text += "\xe5\x86\x99";
    const std::string body =
        ServerHarness::body({{"suggestion", text}, {"user_id", std::to_string(s.userId)}}, s.token);
    ASSERT_GT(body.size(), 8192u);
    httplib::Client client("127.0.0.1", h.port());
    auto r = client.Post("/zombieHttpServer/game/suggestion_commit.php", body,
                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(Reply(r->body).number("ret"), 0);
    EXPECT_EQ(h.game("suggestion_query.php", s).text("data0", "suggestion"), text);
}

// Holds the write lock of the server's database from outside, as another process would.
class LockHolder {
public:
    explicit LockHolder(ServerHarness& h) {
        if (h.database()) {
            pg_ = PQconnectdb(h.database()->address().c_str());
            PQclear(PQexec(pg_, "BEGIN; LOCK TABLE daily_rewards IN ACCESS EXCLUSIVE MODE"));
        } else {
            sqlite3_open((h.dataDir() / GameServer::kDatabaseFile).c_str(), &sqlite_);
            sqlite3_exec(sqlite_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
    }
    ~LockHolder() {
        if (pg_) PQfinish(pg_);
        if (sqlite_) sqlite3_close(sqlite_);
    }

private:
    PGconn* pg_ = nullptr;
    sqlite3* sqlite_ = nullptr;
};

TEST(HttpFraming, ALockHeldTooLongEndsInARetryAnswer) {
    ServerHarness h("{}", [](ServerSettings& s) { s.busyTimeoutMs = 200; });
    Session s = h.login("m");
    {
        LockHolder lock(h);
        auto r = h.post("/zombieHttpServer/game/daily_reward_get.php",
                        {{"user_id", std::to_string(s.userId)}}, s.token);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 503) << r->body;
        EXPECT_EQ(r->get_header_value("Retry-After"), "1");
    }
    EXPECT_EQ(h.game("daily_reward_get.php", s).number("ret"), 0);
}

}  // namespace
}  // namespace zombies::server::test
