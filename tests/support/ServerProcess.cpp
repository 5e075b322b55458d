#include "support/ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <thread>

#include "support/ChildProcess.h"

namespace testsupport {
namespace {

constexpr int kStartSeconds = 30;
constexpr int kStopSeconds = 10;

std::filesystem::path freshLogFile() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("server-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".log");
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> argv) : ServerProcess(std::move(argv), Options()) {}

ServerProcess::ServerProcess(std::vector<std::string> argv, Options options)
    : log_(options.log.empty() ? freshLogFile() : options.log) {
    pid_ = spawnProcess(argv, log_, options.env);
    if (pid_ <= 0) exited_ = true;
    if (options.wait) awaitPort();
}

ServerProcess::~ServerProcess() {
    stop();
}

std::string ServerProcess::log() const {
    std::ifstream in(log_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int ServerProcess::awaitPort() {
    if (port_ != 0 || exited_) return port_;
    const std::regex listening(R"(listening on http://[0-9.]+:([0-9]+)/)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string text = log();
        if (std::regex_search(text, match, listening)) return port_ = std::stoi(match[1]);
        const int status = exitStatusIfEnded(pid_);
        if (status >= 0) {
            exited_ = true;
            exitStatus_ = status;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Its own words say why it did not start.
    std::cerr << "[ServerProcess] no listening line from " << log_.string() << ":\n" << log() << std::endl;
    return 0;
}

int ServerProcess::stopWith(int signal) {
    if (exited_) return exitStatus_;
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStopSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const int status = exitStatusIfEnded(pid_);
        if (status >= 0) {
            exited_ = true;
            return exitStatus_ = status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

void ServerProcess::stop() {
    if (exited_) return;
    // A front script stops its servers on SIGTERM; a server stops on it too.
    if (stopWith(SIGTERM) < 0) {
        exitStatus_ = waitForExit(pid_, 0);
        exited_ = true;
    }
}

}  // namespace testsupport
