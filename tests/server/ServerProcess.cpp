/*
 * Spawns a server program with its standard output on a pipe and learns its port from the line it
 * prints there. start() creates the pipe and the child, and awaitPort() reads until readPort()
 * finds the address. stopWith() signals the child and reaps it, and sets exited_ so that the
 * destructor does not signal a process id that may by then belong to another process.
 */
#include "ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace zombies::server::test {

ServerProcess::ServerProcess(const std::string& dataDir, const std::string& contentDir,
                             const std::vector<std::string>& extra) {
    std::vector<std::string> args = {ZOMBIES_SERVER_EXE, "--port",   "0",      "--data", dataDir,
                                     "--content",        contentDir, "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    start(std::move(args), true);
}

ServerProcess::ServerProcess(std::vector<std::string> args, bool wait) {
    start(std::move(args), wait);
}

int ServerProcess::awaitPort() {
    // A known port is returned without reading again, and a failed spawn has nothing to read from.
    if (port_ == 0 && pid_ > 0) port_ = readPort();
    return port_;
}

void ServerProcess::start(std::vector<std::string> args, bool wait) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive and unchanged until posix_spawn
    // returns. The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the pipe would never report end of file after the
    // child exits.
    close(fds[1]);
    out_ = fds[0];
    if (wait) awaitPort();
}

ServerProcess::~ServerProcess() {
    // A child already reaped by stopWith() is left alone. SIGKILL cannot be ignored, so the
    // blocking wait below comes to an end.
    if (pid_ > 0 && !exited_) {
        // A front script stops its servers and nginx on SIGTERM; a server stops on it too.
        if (stopWith(SIGTERM) < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    close(out_);
}

int ServerProcess::stopWith(int signal) {
    kill(pid_, signal);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            // A death by signal is reported as 128 plus its number, as shells do: SIGKILL, which
            // is 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        poll(nullptr, 0, 20);  // waiting on another process: there is no clock to set
    }
    return -1;
}

int ServerProcess::readPort() {
    std::string text;
    const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+)/)");
    pollfd p{out_, POLLIN, 0};
    while (poll(&p, 1, 20000) > 0) {
        char buf[256];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;
        // The line may arrive split over several reads, so the search covers everything received
        // so far. The slash after the digits in the pattern keeps a half-received port from
        // matching.
        text.append(buf, static_cast<size_t>(n));
        std::smatch m;
        if (std::regex_search(text, m, listening)) return std::stoi(m[1]);
    }
    return 0;
}

}  // namespace zombies::server::test
