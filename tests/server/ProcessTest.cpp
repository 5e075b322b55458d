// The program itself: starts on a free port, keeps its database across runs, stops cleanly on a signal.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

#include "ServerHarness.h"

extern char** environ;

namespace zombies::server::test {
namespace {

// One zombies-server child on a free loopback port.
class ServerProcess {
public:
    ServerProcess(const std::string& dataDir, const std::string& contentDir) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {ZOMBIES_SERVER_EXE, "--port",   "0",      "--data", dataDir,
                                         "--content",        contentDir, "--quiet"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, ZOMBIES_SERVER_EXE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
        port_ = readPort();
    }

    ~ServerProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }

    int port() const { return port_; }

    /// Sends the signal and waits up to 10 s for the exit; the exit status, or -1 when it did not end.
    int stopWith(int signal) {
        kill(pid_, signal);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            poll(nullptr, 0, 20);  // waiting on another process: there is no clock to set
        }
        return -1;
    }

private:
    int readPort() {
        std::string text;
        const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+)/)");
        pollfd p{out_, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char buf[256];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
            std::smatch m;
            if (std::regex_search(text, m, listening)) return std::stoi(m[1]);
        }
        return 0;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    bool exited_ = false;
};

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
        ServerProcess server(data.path().string(), content.path().string());
        ASSERT_GT(server.port(), 0);
        first = loginAt(server.port(), "mac-1");
        ASSERT_GT(first.userId, 0);
        EXPECT_EQ(server.stopWith(SIGTERM), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(data.path() / GameServer::kDatabaseFile));
    {
        ServerProcess server(data.path().string(), content.path().string());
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
    ServerProcess server(data.path().string(), content.path().string());
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.stopWith(SIGTERM), 1);
}

}  // namespace
}  // namespace zombies::server::test
