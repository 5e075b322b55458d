/*
 * Relays HTTP requests to a server on the loopback interface and spoils the replies according to
 * one fault fixed at construction. The constructor binds a port and starts an accept thread, which
 * gives each incoming connection its own thread running serve(). That thread reads one request,
 * counts it, then either makes up a reply or gets the real one through forward(), and closes the
 * connection. The threads share stopping_ and the list of open sockets, which mutex_ guards.
 * Destruction has to stop accepting first, then wake the connection threads, then join them.
 */
#include "game/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace gametest {
namespace {

// send() may take only part of the buffer, so the loop advances until all is gone. MSG_NOSIGNAL
// turns a peer that hung up into a false result instead of a SIGPIPE that would end the test
// process.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// One request: its head and as much body as Content-Length says. Empty when the peer closed.
std::string readRequest(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t want = 0;
    while (true) {
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::string head = data.substr(0, headEnd);
                // Header names are case-insensitive, so the search runs on a lowered copy and data
                // keeps its original bytes.
                std::transform(head.begin(), head.end(), head.begin(), ::tolower);
                const auto at = head.find("content-length:");
                // The total counts from the start of data: with the blank line found at 100 and a
                // Content-Length of 20, want is 124. Without the header the request ends with its
                // head.
                want = headEnd + 4 + (at == std::string::npos ? 0 : std::stoul(head.substr(at + 15)));
            }
        }
        if (headEnd != std::string::npos && data.size() >= want) return data;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return {};
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

// The request with "Connection: close", so the server's answer ends where its connection does.
std::string closingRequest(const std::string& request) {
    const auto headEnd = request.find("\r\n\r\n");
    std::string out;
    std::size_t start = 0;
    while (start < headEnd) {
        auto end = request.find("\r\n", start);
        std::string line = request.substr(start, end - start);
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        // Only the old Connection header is dropped; the request line passes through here too and
        // is kept.
        if (lower.rfind("connection:", 0) != 0) out += line + "\r\n";
        start = end + 2;
    }
    return out + "Connection: close\r\n\r\n" + request.substr(headEnd + 4);
}

// For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the two characters "/a".
std::string path(const std::string& request) {
    const auto first = request.find(' ');
    return request.substr(first + 1, request.find(' ', first + 1) - first - 1);
}

}  // namespace

FaultProxy::FaultProxy(Fault fault, int serverPort) : fault_(fault), serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        return;
    // Port 0 in the bind let the kernel pick a free port; getsockname() tells which, and url()
    // needs it.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultProxy::~FaultProxy() {
    stopping_ = true;
    // Once the accept thread has ended, connections_ can no longer grow, so the joins below may
    // walk it without the lock.
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        // Shutdown wakes a thread blocked in recv() on its client. The lock must be released
        // before the joins, because serve() takes it to remove its socket.
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
}

void FaultProxy::acceptLoop() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The 50 ms limit lets the loop notice stopping_ even when nobody connects.
        if (::poll(&ready, 1, 50) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        open_.push_back(client);
        connections_.emplace_back([this, client] { serve(client); });
    }
}

void FaultProxy::serve(int client) {
    while (!stopping_) {
        const std::string request = readRequest(client);
        if (request.empty()) break;
        ++requests_;
        if (fault_ == Fault::Silent) {
            while (!stopping_) ::usleep(20000);
            break;
        }
        if (fault_ == Fault::Garbage) {
            const std::string junk = "\x17\x03\x01 this is no answer \xff\xfe\x00 at all\r\n\r\n<<<";
            sendAll(client, junk.data(), junk.size());
            break;
        }
        if (fault_ == Fault::Huge) {
            const std::string body(8 * 1024 * 1024, 'x');
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
            sendAll(client, head.data(), head.size());
            sendAll(client, body.data(), body.size());
            break;
        }
        std::string answer = forward(request);
        if (fault_ == Fault::CloseMidReply) {
            sendAll(client, answer.data(), answer.size() / 2);
            break;
        }
        // Bad digest: every update file but the lists comes with its bytes changed.
        const std::string name = path(request);
        if (name.find("/update/") != std::string::npos && name.find("newfiles.txt") == std::string::npos &&
            name.find("version.txt") == std::string::npos) {
            // Only the body changes, and its length stays the same, so the headers still describe
            // it correctly.
            const auto body = answer.find("\r\n\r\n");
            for (std::size_t i = body + 4; i < answer.size(); ++i)
                answer[i] = static_cast<char>(answer[i] ^ 0x5a);
        }
        sendAll(client, answer.data(), answer.size());
        break;
    }
    ::shutdown(client, SHUT_RDWR);
    // Removing and closing under one lock keeps the destructor from shutting down a descriptor
    // number that has already been reused.
    std::lock_guard lock(mutex_);
    open_.erase(std::remove(open_.begin(), open_.end(), client), open_.end());
    ::close(client);
}

std::string FaultProxy::forward(const std::string& request) const {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(serverPort_));
    std::string answer;
    if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string sent = closingRequest(request);
        if (sendAll(server, sent.data(), sent.size())) {
            char buffer[8192];
            ssize_t got;
            // Reading until the server closes works because closingRequest() asked it to. If the
            // connection fails, the answer stays empty.
            while ((got = ::recv(server, buffer, sizeof buffer, 0)) > 0)
                answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(server);
    return answer;
}

}  // namespace gametest
