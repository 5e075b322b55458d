/*
 * Opens a blocking TCP socket to loopback, writes request bytes unchanged and splits what comes
 * back into replies. Received bytes collect in pending_, so a reply that arrives early stays there
 * for the next call to replies(). A failed connect leaves fd_ at -1, which the other methods check
 * before they touch the socket.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace zombies::server::test {

RawConnection::RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    // A short write counts as failure. MSG_NOSIGNAL turns a write to a closed peer into an error
    // return instead of SIGPIPE.
    return fd_ >= 0 &&
           ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::vector<RawReply> RawConnection::replies(size_t count, int waitMs) {
    std::vector<RawReply> out;
    auto takeComplete = [&] {
        while (out.size() < count) {
            size_t headEnd = pending_.find("\r\n\r\n");
            if (headEnd == std::string::npos) return;
            std::string head = pending_.substr(0, headEnd);
            size_t length = 0;
            for (const char* name : {"Content-Length: ", "content-length: "}) {
                // The header name with its colon and space is 16 characters, so the digits start
                // at offset 16. Without the header the length stays 0.
                if (size_t at = head.find(name); at != std::string::npos)
                    length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
            }
            // An incomplete body leaves pending_ untouched until more bytes arrive.
            if (pending_.size() < headEnd + 4 + length) return;
            // "HTTP/1.1 " is 9 characters, so the status code starts at offset 9.
            out.push_back({std::atoi(head.c_str() + 9), pending_.substr(headEnd + 4, length)});
            pending_.erase(0, headEnd + 4 + length);
        }
    };
    // An earlier read may already have brought in enough replies, and then waiting on the socket
    // would be pointless.
    takeComplete();
    pollfd p{fd_, POLLIN, 0};
    while (fd_ >= 0 && out.size() < count && poll(&p, 1, waitMs) > 0) {
        char buf[4096];
        ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) break;
        pending_.append(buf, static_cast<size_t>(n));
        takeComplete();
    }
    return out;
}

bool RawConnection::closedWithin(int waitMs) {
    pollfd p{fd_, POLLIN, 0};
    while (fd_ >= 0 && poll(&p, 1, waitMs) > 0) {
        char buf[4096];
        if (recv(fd_, buf, sizeof buf, 0) <= 0) return true;
    }
    return false;
}

std::string rawPost(const std::string& path, const std::string& body, const std::string& extraHeaders) {
    // extraHeaders goes in verbatim before Content-Length, so each header in it must end with its
    // own CRLF.
    return "POST " + path + " HTTP/1.1\r\nHost: test\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace zombies::server::test
