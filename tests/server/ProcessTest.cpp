// The program itself: starts on a free port, keeps its database across runs, stops cleanly on a signal.

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>

#include "ServerHarness.h"
#include "support/ServerProcess.h"

namespace zombies::server::test {
namespace {

using testsupport::ServerProcess;

// zombies-server --port 0 --data DATA --content CONTENT --quiet
std::vector<std::string> serverCommand(const TempDir& data, const TempDir& content) {
    return {ZOMBIES_SERVER_EXE,      "--port", "0", "--data", data.path().string(), "--content",
            content.path().string(), "--quiet"};
}

// Creates the account and logs in over a bare port, as these tests have no harness. On later runs
// the creation request is repeated for a device that already has an account, and its reply is
// ignored. Without a login response the session comes back empty, which the caller's checks on
// userId catch.
Session loginAt(int port, const std::string& mac) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto form = "application/x-www-form-urlencoded";
    client.Post("/marketing/keychain_create.php",
                ServerHarness::body({{"channel", "6"}, {"ifa", ""}, {"mac", mac}}, ""), form);
    auto r = client.Post("/marketing/keychain_login.php",
                         ServerHarness::body({{"ifa", ""}, {"mac", mac}, {"username", ""}}, ""), form);
    if (!r) return {};
    Reply reply(r->body);
    return {reply.number("user_id"), reply.text("token"), reply.text("username")};
}

TEST(Process, StopsCleanlyOnSignalsAndKeepsItsData) {
    TempDir data, content;
    writeFile(content.path() / "server.json", "{}");
    Session first;
    {
        ServerProcess server(serverCommand(data, content));
        ASSERT_GT(server.port(), 0);
        first = loginAt(server.port(), "mac-1");
        ASSERT_GT(first.userId, 0);
        EXPECT_EQ(server.stopWith(SIGTERM), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(data.path() / GameServer::kDatabaseFile));
    {
        ServerProcess server(serverCommand(data, content));
        ASSERT_GT(server.port(), 0);
        Session again = loginAt(server.port(), "mac-1");
        EXPECT_EQ(again.userId, first.userId);
        EXPECT_EQ(again.username, first.username);
        EXPECT_EQ(server.stopWith(SIGINT), 0);
    }
}

TEST(Process, RefusesABadConfiguration) {
    TempDir data, content;
    writeFile(content.path() / "server.json", "{ not json");
    ServerProcess server(serverCommand(data, content));
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.stopWith(SIGTERM), 1);
}

// Servers started together on a new database race to create its schema (and, on SQLite, to switch the
// file's journal); every one of them must start.
TEST(Process, SeveralStartingAtOnceOnANewDatabase) {
    TempDir content;
    writeFile(content.path() / "server.json", "{}");
    for (int round = 0; round < 10; ++round) {
        TempDir data;
        std::unique_ptr<TestDatabase> database;
        if (usingPostgres()) database = std::make_unique<TestDatabase>();
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (int i = 0; i < 3; ++i) {
            std::vector<std::string> args = {ZOMBIES_SERVER_EXE,      "--port", "0", "--content",
                                             content.path().string(), "--quiet"};
            if (database) {
                args.insert(args.end(), {"--db", database->address()});
            } else {
                args.insert(args.end(), {"--data", data.path().string()});
            }
            ServerProcess::Options together;
            together.wait = false;
            servers.push_back(std::make_unique<ServerProcess>(args, together));
        }
        for (auto& server : servers) EXPECT_GT(server->awaitPort(), 0) << "round " << round;
        for (auto& server : servers) EXPECT_EQ(server->stopWith(SIGTERM), 0);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace zombies::server::test
