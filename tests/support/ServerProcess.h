#pragma once
// A server as a child process: zombies-server, or any program (the front script with its servers)
// that prints "listening on http://HOST:PORT/" once it serves. Its standard output and error go to a
// log file; it is stopped (SIGTERM, then SIGKILL) when destroyed.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class ServerProcess {
public:
    struct Options {
        /// Where the output goes; empty: a fresh file in the test's temporary folder.
        std::filesystem::path log;
        /// `NAME=value` entries set over this process's environment.
        std::vector<std::string> env;
        /// False: the constructor returns at once and awaitPort() waits (to start several together).
        bool wait = true;
    };

    explicit ServerProcess(std::vector<std::string> argv);
    ServerProcess(std::vector<std::string> argv, Options options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// 0 when the program ended or did not say where it listens within 30 s.
    int port() const { return port_; }
    int awaitPort();
    bool isRunning() const { return pid_ > 0 && !exited_ && port_ > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    /// Everything the program printed so far.
    std::string log() const;
    /// Sends `signal` and waits up to 10 s for the exit: the exit status (128 + N for signal N),
    /// -1 when it did not end.
    int stopWith(int signal);
    /// Stops it with SIGTERM (SIGKILL when that does not end it); nothing when it has ended.
    void stop();

private:
    pid_t pid_ = -1;
    std::filesystem::path log_;
    int port_ = 0;
    bool exited_ = false;
    int exitStatus_ = -1;
};

}  // namespace testsupport
