#pragma once

// Bytes straight onto a socket, for what an HTTP library would never send: pipelined requests,
// ambiguous lengths, heads sent a byte at a time.

#include <string>
#include <vector>

namespace zombies::server::test {

struct RawReply {
    int status = 0;
    std::string body;
};

/// A connection to a loopback port.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes);
    /// Reads up to `count` complete replies (status and body by Content-Length), stopping early when
    /// the peer closes or nothing arrives for `waitMs`.
    std::vector<RawReply> replies(size_t count, int waitMs = 3000);
    /// True when the peer closed the connection within `waitMs` (reading and dropping what it sent).
    bool closedWithin(int waitMs);

private:
    int fd_ = -1;
    std::string pending_;
};

/// "POST PATH HTTP/1.1" with Host, Content-Length and the body.
std::string rawPost(const std::string& path, const std::string& body, const std::string& extraHeaders = "");

}  // namespace zombies::server::test
