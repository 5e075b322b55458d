// Requests the server refuses with a 4xx: oversized, malformed, unknown.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

// Sends raw bytes and returns the status line the server answers with.
std::string rawExchange(int port, const std::string& request) {
    // A plain socket is used because an HTTP client library would build a well-formed request
    // itself.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Limits the wait for a reply to five seconds, so a silent server cannot hang the test.
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error return
        // instead of a SIGPIPE that would end the test program.
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buf[512];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n > 0) reply.assign(buf, static_cast<size_t>(n));
    }
    close(fd);
    // Without a line end, find gives npos and the whole text is returned; a failed exchange gives
    // an empty string.
    return reply.substr(0, reply.find("\r\n"));
}

TEST(HttpHardening, MalformedAndOversizedRequests) {
    ServerHarness h;
    httplib::Client client("127.0.0.1", h.port());
    const std::string ping = "/zombieHttpServer/game/ping.php";
    const std::string form = "application/x-www-form-urlencoded";
    // Bodies are written out by hand so that they can be malformed. The first case is the control:
    // it shows that the common beginning of the ping bodies is accepted, so a refusal comes from
    // what follows. The oversized body carries 71,680 letters, against 65,536 bytes in 64 KiB.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        int status;
    } cases[] = {
        {"well formed", ping, "105startid=1&token=", 200},
        {"broken percent escape", ping, "105startid=1&token=%4", 400},
        {"escape with non-hex digits", ping, "105startid=1&token=%zz", 400},
        {"repeated parameter", ping, "105startid=1&token=&token=x", 400},
        {"parameter without a name", ping, "105startid=1&=x", 400},
        {"not UTF-8", ping, "105startid=1&token=%FF%FE", 400},
        {"control character", ping, "105startid=1&token=%01", 400},
        {"body over 64 KiB", ping, "105startid=1&token=&x=" + std::string(70 * 1024, 'a'), 413},
        {"unknown script", "/zombieHttpServer/game/nothing.php", "105startid=1&token=", 404},
        {"non-numeric channel", "/marketing/keychain_create.php", "105startid=1&token=&channel=six&mac=m",
         400},
    };
    for (const auto& c : cases) {
        auto r = client.Post(c.path.c_str(), c.body, form.c_str());
        // Even a refused request must get an HTTP answer, not just a dropped connection.
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
    }
    EXPECT_EQ(rawExchange(h.port(), "GARBAGE\r\n\r\n").substr(0, 12), "HTTP/1.1 400");
    // "HTTP/1.1 " takes up nine characters, so index 9 is the first digit of the status. Any 4xx
    // passes, whichever one is chosen for an overlong address.
    EXPECT_EQ(rawExchange(h.port(), "GET /" + std::string(10000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n")
                  .substr(9, 1),
              "4");
    // Still serving after all that.
    EXPECT_EQ(h.call(ping, {}).number("ret"), 0);
}

}  // namespace
}  // namespace zombies::server::test
