#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zombies::server {

/// The two ends of a client connection, as text.
struct Peer {
    std::string remoteAddress;
    int remotePort = 0;
    std::string localAddress;
    int localPort = 0;
};

struct ReaderSettings {
    size_t maxHeadBytes = 16 * 1024;
    size_t maxBodyBytes = 64 * 1024;
    int headerTimeoutSeconds = 10;  ///< for the whole request head, from its first byte
    int bodyTimeoutSeconds = 5;     ///< the longest pause while a body or a reply is under way
    int idleTimeoutSeconds = 5;     ///< a connection between requests (or before its first)
    size_t maxConnections = 16384;  ///< open client connections; more are closed at once
    int workers = 32;               ///< threads that run complete requests
    int backlog = 1024;
};

/// Owns the listening socket and every client connection: one thread waits on all of them with
/// epoll and reads each request whole (RequestFraming) before a worker thread runs it, so a slow or
/// idle connection costs a buffer and never a worker. Requests of one connection run one at a time
/// and are answered in order (pipelining); a malformed request is answered with its 4xx and its
/// connection closed, since where the next request would begin cannot be trusted.
///
///   ConnectionReader reader(settings, serve, log);
///   reader.listen("127.0.0.1", 0, error);   // then reader.port()
///   reader.run();                           // until stop(), from any thread
class ConnectionReader {
public:
    /// Runs one complete request (its forwarded head and body) and writes the whole reply into
    /// `reply`; answers false when the connection must close after the reply.
    using Serve = std::function<bool(const std::string& request, const Peer& peer, std::string& reply)>;
    using LogSink = std::function<void(const std::string& line)>;

    ConnectionReader(ReaderSettings settings, Serve serve, LogSink log);
    ~ConnectionReader();
    ConnectionReader(const ConnectionReader&) = delete;
    ConnectionReader& operator=(const ConnectionReader&) = delete;

    /// Binds and listens. Refuses a port another socket holds (no port sharing); `error` then says so.
    bool listen(const std::string& address, int port, std::string& error);
    int port() const { return port_; }
    /// Serves until stop(); requests already running are answered first (for a few seconds at most).
    void run();
    /// Safe from any thread, before or during run().
    void stop();

private:
    struct Connection;
    struct Job {
        uint64_t id;
        std::string request;
        Peer peer;
    };
    struct Done {
        uint64_t id;
        std::string reply;
        bool keepOpen;
    };

    void workerLoop();
    void acceptAll();
    void onEvent(uint64_t id, uint32_t events);
    void readFrom(Connection& c);
    void advance(Connection& c);
    void refuse(Connection& c, int status, const std::string& reason);
    void startWriting(Connection& c, std::string bytes, bool closeAfter);
    void writeTo(Connection& c);
    void finishResults();
    void watch(Connection& c, uint32_t events);
    void close(uint64_t id);
    void sweep();
    void wake();

    ReaderSettings settings_;
    Serve serve_;
    LogSink log_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    uint64_t nextId_ = 2;  // 0 and 1 are the listening socket and the wake-up
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
    bool refusedForCount_ = false;
    bool acceptPaused_ = false;
    std::chrono::steady_clock::time_point acceptPausedUntil_{};

    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool workersStop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace zombies::server
