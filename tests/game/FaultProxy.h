#pragma once

// A loopback HTTP proxy between the game and the reference server that breaks the server's answers in
// one chosen way, so the game suite can show what the game does with each.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

class FaultProxy {
public:
    enum class Fault {
        Silent,         // takes the request and never answers
        CloseMidReply,  // forwards, then sends half of the server's answer and closes
        Garbage,        // answers bytes that are no HTTP at all
        Huge,           // answers 200 with an 8 MB body
        BadDigest,      // forwards, but flips bytes of every update file (not its lists)
    };

    FaultProxy(Fault fault, int serverPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const { return requests_; }

private:
    void acceptLoop();
    void serve(int client);
    std::string forward(const std::string& request) const;

    Fault fault_;
    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<int> open_;
};

}  // namespace gametest
