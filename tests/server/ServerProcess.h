#pragma once

// A zombies-server child (or the front script with its servers) on a free loopback port.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zombies::server::test {

class ServerProcess {
public:
    /// zombies-server --port 0 --data DATA --content CONTENT --quiet EXTRA...
    ServerProcess(const std::string& dataDir, const std::string& contentDir,
                  const std::vector<std::string>& extra = {});
    /// Any program that prints "listening on http://127.0.0.1:PORT/" once it serves. With `wait` false
    /// the constructor returns at once and awaitPort() waits (to start several at the same moment).
    explicit ServerProcess(std::vector<std::string> args, bool wait = true);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// 0 when the program ended or did not say where it listens within 20 s.
    int port() const { return port_; }
    int awaitPort();
    /// Sends the signal and waits up to 10 s for the exit; the exit status, or -1 when it did not end.
    int stopWith(int signal);

private:
    void start(std::vector<std::string> args, bool wait);
    int readPort();

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    bool exited_ = false;
};

}  // namespace zombies::server::test
