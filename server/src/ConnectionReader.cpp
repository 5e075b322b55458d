#include "ConnectionReader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "RequestFraming.h"

namespace zombies::server {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
// After a reply that closes the connection, what the client still sends is read and dropped for
// this long, so closing with unread data (which resets the connection) cannot destroy the reply.
constexpr auto kLinger = std::chrono::seconds(2);
// When stopping, requests already running get this long to be answered.
constexpr auto kStopGrace = std::chrono::seconds(5);

const char* reasonPhrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        default:
            return "Error";
    }
}

std::string addressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    return text;
}

}  // namespace

struct ConnectionReader::Connection {
    enum class State { Reading, Processing, Writing, Lingering };

    uint64_t id = 0;
    int fd = -1;
    bool dead = false;  // to be closed once the event that found it out is handled
    Peer peer;
    State state = State::Reading;
    std::string in;
    std::string out;
    size_t sent = 0;
    bool closeAfterWrite = false;
    bool peerClosed = false;
    bool continueSent = false;
    bool headStarted = false;
    uint32_t events = 0;
    SteadyClock::time_point headDeadline{};
    SteadyClock::time_point deadline{};
};

ConnectionReader::ConnectionReader(ReaderSettings settings, Serve serve, LogSink log)
    : settings_(settings), serve_(std::move(serve)), log_(std::move(log)) {
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epollFd_ >= 0 && wakeFd_ >= 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = kWakeId;
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &event);
    }
}

ConnectionReader::~ConnectionReader() {
    for (auto& [id, connection] : connections_) ::close(connection->fd);
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    if (epollFd_ >= 0) ::close(epollFd_);
}

bool ConnectionReader::listen(const std::string& address, int port, std::string& error) {
    const std::string where = address + ":" + std::to_string(port);
    if (epollFd_ < 0 || wakeFd_ < 0) {
        error = std::string("cannot set up the connection reader: ") + std::strerror(errno);
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        error = "cannot listen on " + where + ": not a numeric address";
        return false;
    }
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Address reuse lets a restart bind while old connections linger in TIME_WAIT. Port sharing
    // (SO_REUSEPORT) is never asked for: a second server on the same port must fail, not split
    // the clients between two databases.
    const int yes = 1;
    if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 &&
                       ::listen(fd, std::max(1, settings_.backlog)) == 0;
    const int bindError = errno;
    freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0) ::close(fd);
        error = "cannot listen on " + where + ": " + std::strerror(bindError);
        if (bindError == EADDRINUSE) error += "; another server holds that port. Pick another --port";
        return false;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    addressText(local, port_);
    listenFd_ = fd;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kListenId;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &event);
    return true;
}

void ConnectionReader::wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void ConnectionReader::stop() {
    stopping_ = true;
    if (wakeFd_ >= 0) wake();
}

void ConnectionReader::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [this] { return workersStop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Done done{job.id, {}, false};
        done.keepOpen = serve_(job.request, job.peer, done.reply);
        {
            std::lock_guard lock(mutex_);
            done_.push_back(std::move(done));
        }
        wake();
    }
}

void ConnectionReader::run() {
    if (listenFd_ < 0) return;
    for (int i = 0; i < std::max(1, settings_.workers); ++i) workers_.emplace_back([this] { workerLoop(); });
    std::vector<epoll_event> events(256);
    bool draining = false;
    SteadyClock::time_point stopBy{};
    for (;;) {
        const int n = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), 200);
        for (int i = 0; i < n; ++i) {
            const uint64_t id = events[static_cast<size_t>(i)].data.u64;
            if (id == kListenId) {
                acceptAll();
            } else if (id == kWakeId) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
            } else {
                onEvent(id, events[static_cast<size_t>(i)].events);
            }
        }
        finishResults();
        sweep();
        if (stopping_ && !draining) {
            draining = true;
            stopBy = SteadyClock::now() + kStopGrace;
            if (!acceptPaused_) epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
            ::close(listenFd_);
            listenFd_ = -1;
        }
        if (draining) {
            std::vector<uint64_t> idle;
            bool busy = false;
            for (auto& [id, c] : connections_) {
                if (c->state == Connection::State::Processing || c->state == Connection::State::Writing)
                    busy = true;
                else
                    idle.push_back(id);
            }
            for (uint64_t id : idle) close(id);
            if (!busy || SteadyClock::now() >= stopBy) break;
        }
    }
    {
        std::lock_guard lock(mutex_);
        workersStop_ = true;
        jobs_.clear();
    }
    jobReady_.notify_all();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::vector<uint64_t> all;
    for (auto& [id, c] : connections_) all.push_back(id);
    for (uint64_t id : all) close(id);
}

void ConnectionReader::acceptAll() {
    for (;;) {
        sockaddr_storage remote{};
        socklen_t length = sizeof remote;
        const int fd =
            accept4(listenFd_, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: the listening socket stays readable, so stop watching it for
                // a moment instead of spinning; the connections wait in the kernel's queue.
                epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
                acceptPausedUntil_ = SteadyClock::now() + std::chrono::milliseconds(100);
                acceptPaused_ = true;
            }
            return;
        }
        if (connections_.size() >= settings_.maxConnections) {
            if (!refusedForCount_)
                log_("[GameServer] " + std::to_string(settings_.maxConnections) +
                     " connections open; closing new ones until some end (logged once)");
            refusedForCount_ = true;
            ::close(fd);
            continue;
        }
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_unique<Connection>();
        c->id = nextId_++;
        c->fd = fd;
        c->peer.remoteAddress = addressText(remote, c->peer.remotePort);
        sockaddr_storage local{};
        length = sizeof local;
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        c->peer.localAddress = addressText(local, c->peer.localPort);
        c->deadline = SteadyClock::now() + std::chrono::seconds(settings_.idleTimeoutSeconds);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = c->id;
        c->events = EPOLLIN;
        if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
            ::close(fd);
            continue;
        }
        const uint64_t id = c->id;
        connections_.emplace(id, std::move(c));
    }
}

void ConnectionReader::watch(Connection& c, uint32_t events) {
    if (c.events == events) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = c.id;
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &event);
    c.events = events;
}

void ConnectionReader::close(uint64_t id) {
    auto found = connections_.find(id);
    if (found == connections_.end()) return;
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, found->second->fd, nullptr);
    ::close(found->second->fd);
    connections_.erase(found);
    if (connections_.size() < settings_.maxConnections) refusedForCount_ = false;
}

void ConnectionReader::onEvent(uint64_t id, uint32_t events) {
    auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& c = *found->second;
    if (events & EPOLLERR) return close(id);
    switch (c.state) {
        case Connection::State::Processing:
            // Gone altogether (not just done sending): its reply has nowhere to go.
            if (events & EPOLLHUP) return close(id);
            break;
        case Connection::State::Writing:
            if (events & EPOLLHUP) return close(id);
            if (events & EPOLLOUT) writeTo(c);
            break;
        case Connection::State::Reading:
        case Connection::State::Lingering:
            readFrom(c);
            break;
    }
    // A client that sent its request and then closed its side still gets the answer.
    const bool waitingForAnswer =
        c.state == Connection::State::Processing || c.state == Connection::State::Writing;
    if (c.dead || (c.peerClosed && !waitingForAnswer)) close(id);
}

void ConnectionReader::readFrom(Connection& c) {
    // A buffer never holds more than one request of the largest size plus what pipelining adds.
    const size_t cap = settings_.maxHeadBytes + settings_.maxBodyBytes + 1;
    char buffer[16384];
    bool progressed = false;
    for (;;) {
        const size_t room = c.state == Connection::State::Lingering
                                ? sizeof buffer
                                : std::min(sizeof buffer, cap - c.in.size());
        if (room == 0) break;
        const ssize_t got = ::recv(c.fd, buffer, room, 0);
        if (got > 0) {
            if (c.state != Connection::State::Lingering) c.in.append(buffer, static_cast<size_t>(got));
            progressed = true;
            continue;
        }
        if (got == 0) {
            c.peerClosed = true;
            break;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) c.peerClosed = true;
        break;
    }
    if (c.state == Connection::State::Lingering) return;
    if (progressed && c.headStarted)
        c.deadline = SteadyClock::now() + std::chrono::seconds(settings_.bodyTimeoutSeconds);
    advance(c);
}

void ConnectionReader::advance(Connection& c) {
    if (c.state != Connection::State::Reading) return;
    const auto now = SteadyClock::now();
    if (c.in.empty()) {
        c.headStarted = false;
        c.deadline = now + std::chrono::seconds(settings_.idleTimeoutSeconds);
        watch(c, EPOLLIN);
        return;
    }
    RequestFraming framing = RequestFraming::read(c.in, settings_.maxHeadBytes);
    if (framing.verdict == RequestFraming::Verdict::Refused) return refuse(c, framing.status, framing.reason);
    if (framing.headComplete && framing.bodyBytes > settings_.maxBodyBytes)
        return refuse(c, 413, "body larger than " + std::to_string(settings_.maxBodyBytes) + " bytes");
    if (framing.verdict == RequestFraming::Verdict::Incomplete) {
        if (!c.headStarted) {
            c.headStarted = true;
            c.headDeadline = now + std::chrono::seconds(settings_.headerTimeoutSeconds);
            c.deadline = now + std::chrono::seconds(settings_.bodyTimeoutSeconds);
        }
        if (framing.headComplete && framing.expectsContinue && !c.continueSent) {
            // The client waits for this before it sends the body; a few bytes on an idle socket.
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const ssize_t sent = ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
            c.continueSent = true;
        }
        watch(c, EPOLLIN);
        return;
    }
    std::string request = std::move(framing.forwardedHead);
    request.append(c.in, framing.headBytes, framing.bodyBytes);
    c.in.erase(0, framing.totalBytes());
    c.state = Connection::State::Processing;
    c.headStarted = false;
    c.continueSent = false;
    watch(c, 0);  // the next request waits in the buffer or the socket until this one is answered
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({c.id, std::move(request), c.peer});
    }
    jobReady_.notify_one();
}

void ConnectionReader::refuse(Connection& c, int status, const std::string& reason) {
    log_("[GameServer] " + c.peer.remoteAddress + " sent a malformed request (" + reason + "); answered " +
         std::to_string(status) + " and closed the connection");
    const std::string body = "bad request: " + reason + "\n";
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    c.in.clear();
    startWriting(c, std::move(reply), true);
}

void ConnectionReader::startWriting(Connection& c, std::string bytes, bool closeAfter) {
    c.state = Connection::State::Writing;
    c.out = std::move(bytes);
    c.sent = 0;
    c.closeAfterWrite = closeAfter;
    c.deadline = SteadyClock::now() + std::chrono::seconds(settings_.bodyTimeoutSeconds);
    writeTo(c);
}

void ConnectionReader::writeTo(Connection& c) {
    while (c.sent < c.out.size()) {
        const ssize_t put = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (put > 0) {
            c.sent += static_cast<size_t>(put);
            c.deadline = SteadyClock::now() + std::chrono::seconds(settings_.bodyTimeoutSeconds);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            watch(c, EPOLLOUT);
            return;
        }
        c.dead = true;  // the client is gone
        return;
    }
    c.out.clear();
    c.out.shrink_to_fit();
    if (c.closeAfterWrite || c.peerClosed) {
        ::shutdown(c.fd, SHUT_WR);
        c.state = Connection::State::Lingering;
        c.deadline = SteadyClock::now() + kLinger;
        watch(c, EPOLLIN);
        return;
    }
    c.state = Connection::State::Reading;
    advance(c);  // a pipelined request may be waiting in the buffer already
}

void ConnectionReader::finishResults() {
    std::vector<Done> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(done_);
    }
    for (Done& done : finished) {
        auto found = connections_.find(done.id);
        if (found == connections_.end()) continue;
        Connection& c = *found->second;
        startWriting(c, std::move(done.reply), !done.keepOpen || stopping_);
        if (c.dead) close(done.id);
    }
}

void ConnectionReader::sweep() {
    const auto now = SteadyClock::now();
    if (acceptPaused_ && now >= acceptPausedUntil_ && listenFd_ >= 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = kListenId;
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &event);
        acceptPaused_ = false;
    }
    std::vector<uint64_t> expired;
    for (auto& [id, c] : connections_) {
        if (c->state == Connection::State::Processing) continue;
        const bool headLate =
            c->state == Connection::State::Reading && c->headStarted && now >= c->headDeadline;
        if (now >= c->deadline || headLate) expired.push_back(id);
    }
    for (uint64_t id : expired) close(id);
}

}  // namespace zombies::server
