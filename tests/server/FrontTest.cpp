// The public set-up: nginx in front (scripts/server-front) of several zombies-server processes. In the
// first pass they share one SQLite file, in the PostgreSQL pass one database. The front parses requests
// strictly, answers pipelined requests in order, keeps slow and idle clients from holding server
// threads, and racing claims through different processes pay once.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "RawHttp.h"
#include "ServerHarness.h"
#include "support/ServerProcess.h"

namespace zombies::server::test {
namespace {

using testsupport::ServerProcess;

// The races send up to 200 requests for one account, and a refusal would count as unanswered, so
// the per-account request limit is set to 0. The two reward entries pay different sums, which lets
// a test tell the giver's reward (700 money) from the redeemer's (1000).
const char* kConfig = R"({
  "reward_table": [{"entry": 1, "money": 1000, "diamond": 100},
                   {"entry": 2, "money": 700, "diamond": 70}],
  "referral": {"keys_per_account": 3, "redeem_entry": 1, "giver_entry": 2},
  "inner_ads": [{"entry": 7, "name": "Garden", "reward_type": 1}],
  "limits": {"requests_per_account_minute": 0}
})";

// Runs the front script with its server processes on temporary content and a new database, and
// offers calls that go through the front's port. It owns all of these, so they last as long as the
// object.
class Front {
public:
    explicit Front(int processes, const std::vector<std::string>& frontOptions = {}) {
        // Written before the process starts, because the servers are pointed at this directory on
        // their command line.
        writeFile(content_.path() / "server.json", kConfig);
        std::vector<std::string> args = {std::string(ZOMBIES_SOURCE_DIR) + "/scripts/server-front",
                                         "--server",
                                         ZOMBIES_SERVER_EXE,
                                         "--listen",
                                         "127.0.0.1:0",
                                         "--workers",
                                         "2",
                                         "--processes",
                                         std::to_string(processes)};
        // Options for the front itself have to come before the "--"; those after it are the ones
        // ProcessTest.cpp hands directly to the server program.
        args.insert(args.end(), frontOptions.begin(), frontOptions.end());
        args.insert(args.end(), {"--", "--content", content_.path().string(), "--quiet"});
        // Whichever branch runs, the processes get one common store: a single database address or
        // a single data directory. Without that, each could pay the same claim once.
        if (usingPostgres()) {
            database_ = std::make_unique<TestDatabase>();
            args.insert(args.end(), {"--db", database_->address()});
        } else {
            args.insert(args.end(), {"--data", (data_.path() / "data").string()});
        }
        process_ = std::make_unique<ServerProcess>(args);
    }
    // Stops the front before the database and directories it uses are removed.
    ~Front() { process_.reset(); }

    // Is 0 when the front did not start, so tests assert that it is above 0 before sending
    // anything.
    int port() const { return process_->port(); }

    // Makes a new client for each call, so the racing threads share no connection and their
    // requests can overlap. The result is empty if no response arrives within the time-outs.
    httplib::Result post(const std::string& path, const Params& params, const std::string& token = "") const {
        httplib::Client client("127.0.0.1", port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        return client.Post(path.c_str(), ServerHarness::body(params, token),
                           "application/x-www-form-urlencoded");
    }
    // A missing response and any status other than 200 both become a Reply built from empty text,
    // which raceOf200 then counts as unanswered.
    Reply call(const std::string& path, const Params& params, const std::string& token = "") const {
        auto r = post(path, params, token);
        return Reply(r && r->status == 200 ? r->body : "");
    }
    // The account has to be created first, since a login for an unknown device yields no usable
    // session. The creation's reply is not checked; callers assert on userId instead.
    Session login(const std::string& mac) const {
        call("/marketing/keychain_create.php", {{"channel", "1"}, {"ifa", ""}, {"mac", mac}});
        Reply r = call("/marketing/keychain_login.php", {{"ifa", ""}, {"mac", mac}, {"username", ""}});
        return {r.number("user_id"), r.text("token"), r.text("username")};
    }
    // Takes the parameters by value because it adds the session's user_id, replacing one the
    // caller may have set.
    Reply game(const std::string& script, const Session& s, Params params = {}) const {
        params["user_id"] = std::to_string(s.userId);
        return call("/zombieHttpServer/game/" + script, params, s.token);
    }

private:
    // Members are destroyed in reverse order, so the directories declared first outlast the
    // database and the process.
    TempDir data_, content_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ServerProcess> process_;
};

// The two counts need not add up to 200: a proper reply that refuses the claim is in neither.
struct Race {
    int paid = 0;
    int unanswered = 0;  ///< no reply, or one that is not a 200 with XML
};

// Sends `request` from 200 threads at once; counts the replies `paid` calls a payout.
Race raceOf200(const std::function<Reply()>& request, const std::function<bool(const Reply&)>& paid) {
    // These are locals captured by reference in every thread; joining all threads before the
    // return keeps them valid. They are atomic because the threads increment them concurrently.
    std::atomic<int> paidCount{0}, unanswered{0};
    // Holds the threads back until all 200 exist. Otherwise the first ones could be finished
    // before the last had started, and there would be little racing.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 200; ++i) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            Reply r = request();
            if (!r.ok()) ++unanswered;
            // The payout test is asked only about readable replies, so a failed request cannot
            // pass for a payout.
            if (r.ok() && paid(r)) ++paidCount;
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    return {paidCount, unanswered};
}

// Checking the payout alone would let a run pass in which one claim paid and the other 199 ended
// in errors. The losers must get a proper answer too.
void expectPaidOnce(const Race& race, const char* what) {
    EXPECT_EQ(race.paid, 1) << what;
    EXPECT_EQ(race.unanswered, 0) << what;
}

TEST(Front, StrictFramingAndPipelinedRequestsInOrder) {
    Front front(1);
    ASSERT_GT(front.port(), 0) << "scripts/server-front did not start (is nginx installed?)";
    const std::string body = ServerHarness::body({}, "");
    const std::string ping = "/zombieHttpServer/game/ping.php";
    // Each head states the body's length in two conflicting ways: 3 against the real size, then
    // chunked coding against a Content-Length. Each is tried on its own connection.
    for (const std::string& head :
         {"Content-Length: 3\r\nContent-Length: " + std::to_string(body.size()) + "\r\n",
          "Transfer-Encoding: chunked\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"}) {
        RawConnection c(front.port());
        c.send("POST " + ping + " HTTP/1.1\r\nHost: t\r\n" + head + "\r\n" + body);
        auto replies = c.replies(1);
        ASSERT_EQ(replies.size(), 1u) << head;
        EXPECT_EQ(replies[0].status, 400) << head;
    }
    RawConnection c(front.port());
    // All three requests go out in one send, before any reply is read. Only the middle one answers
    // with res_version, so replies in the wrong order would show.
    c.send(rawPost(ping, body) + rawPost("/zombieHttpServer/game/res_version.php", body) +
           rawPost(ping, body));
    auto replies = c.replies(3);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].body.find("res_version"), std::string::npos);
    EXPECT_NE(replies[1].body.find("<res_version>"), std::string::npos) << replies[1].body;
    EXPECT_EQ(replies[2].body.find("res_version"), std::string::npos);
    for (const auto& r : replies) EXPECT_EQ(r.status, 200);
}

TEST(Front, SlowAndIdleConnectionsLeaveOthersServed) {
    Front front(1, {"--header-timeout", "1"});
    ASSERT_GT(front.port(), 0);
    const std::string ping = "/zombieHttpServer/game/ping.php";
    // Far more connections than a server process has threads: heads that never finish, and kept-alive
    // connections that went quiet after one request.
    std::vector<std::unique_ptr<RawConnection>> slow, idle;
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<RawConnection>(front.port()));
        // The head breaks off inside a header name and never reaches its closing blank line, so
        // the request stays incomplete. The vectors keep all 600 connections open while the later
        // calls run.
        slow.back()->send("POST " + ping + " HTTP/1.1\r\nHo");
        idle.push_back(std::make_unique<RawConnection>(front.port()));
        idle.back()->send(rawPost(ping, ServerHarness::body({}, "")));
    }
    // Reading each reply makes sure the request is finished and the connection really is idle
    // before the next calls are made.
    for (auto& c : idle) ASSERT_EQ(c->replies(1).size(), 1u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(front.call(ping, {}).number("ret"), 0) << "request " << i;
    // The front ends heads that take longer than the header time-out.
    EXPECT_TRUE(slow.front()->closedWithin(4000));
}

TEST(Front, RacingClaimsThroughSeveralProcessesPayOnce) {
    Front front(4);
    ASSERT_GT(front.port(), 0);
    Session giver = front.login("giver");
    Session redeemer = front.login("redeemer");
    ASSERT_GT(giver.userId, 0);
    ASSERT_GT(redeemer.userId, 0);

    expectPaidOnce(raceOf200([&] { return front.game("daily_reward_get.php", giver); },
                             [](const Reply& r) { return r.number("ret") == 0; }),
                   "daily reward");

    const std::string key = front.game("reward_key_give.php", giver).text("data0", "reward_key");
    ASSERT_FALSE(key.empty());
    expectPaidOnce(raceOf200(
                       [&] {
                           return front.game("reward_key_get.php", redeemer, {{"reward_key", key}});
                       },
                       [](const Reply& r) { return r.number("ret") == 0; }),
                   "reward key");
    expectPaidOnce(raceOf200([&] { return front.game("reward_key_giver_get.php", giver); },
                             [](const Reply& r) { return r.number("data0", "money") == 700; }),
                   "referral reward");
    expectPaidOnce(raceOf200(
                       [&] {
                           return front.game("achievement_claim.php", giver, {{"achievement_id", "7"}});
                       },
                       [](const Reply& r) { return r.number("ret") == 0; }),
                   "achievement");

    front.call("/marketing/inner_ad_active.php", {{"idfa", "idfa-1"}, {"uid", "7"}});
    expectPaidOnce(raceOf200(
                       [&] {
                           return front.call("/marketing/inner_ad_active_reward.php",
                                             {{"idfa", "idfa-1"}, {"username", ""}});
                       },
                       [](const Reply& r) { return r.number("num") == 1; }),
                   "inner-ad reward");
}

}  // namespace
}  // namespace zombies::server::test
