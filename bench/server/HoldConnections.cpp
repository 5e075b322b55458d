// bench_server_hold PORT SLOW IDLE SECONDS
//
// Holds SLOW connections that send a request head one byte every 2 s and IDLE keep-alive connections
// that made one request and then stay quiet, for SECONDS, against 127.0.0.1:PORT. A connection the
// server closes is opened again, so the pressure stays the same. Prints how many of each were open at
// the end and how many the server closed meanwhile. run.sh measures a well-behaved client alongside.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kHead =
    "POST /zombieHttpServer/game/ping.php HTTP/1.1\r\nHost: bench\r\nContent-Type: "
    "application/x-www-form-urlencoded\r\nContent-Length: 19\r\n\r\n";
const std::string kRequest = kHead + "105startid=1&token=";

int openTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

struct Connection {
    int fd = -1;
    bool slow = false;
    size_t sent = 0;  // bytes of the head a slow connection has sent
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_server_hold PORT SLOW IDLE SECONDS\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int slowCount = std::atoi(argv[2]);
    const int idleCount = std::atoi(argv[3]);
    const int seconds = std::atoi(argv[4]);
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    std::vector<Connection> connections(static_cast<size_t>(slowCount + idleCount));
    for (size_t i = 0; i < connections.size(); ++i) connections[i].slow = static_cast<int>(i) < slowCount;
    long reopened = 0;
    auto start = [&](Connection& c) {
        c.fd = openTo(port);
        c.sent = 0;
        if (c.fd >= 0 && !c.slow) (void)!send(c.fd, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
    };
    for (auto& c : connections) start(c);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto nextByte = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        if (std::chrono::steady_clock::now() >= nextByte) {
            for (auto& c : connections) {
                if (c.fd < 0 || !c.slow || c.sent + 1 >= kHead.size()) continue;
                if (send(c.fd, kHead.data() + c.sent, 1, MSG_NOSIGNAL) == 1) ++c.sent;
            }
            nextByte += std::chrono::seconds(2);
        }
        // Drain replies and notice closed connections; reopen those.
        std::vector<pollfd> fds;
        for (auto& c : connections) fds.push_back({c.fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            Connection& c = connections[i];
            if (c.fd < 0) {
                start(c);
                continue;
            }
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = recv(c.fd, buf, sizeof buf, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN)) {
                close(c.fd);
                ++reopened;
                start(c);
            }
        }
    }
    int open = 0;
    for (auto& c : connections)
        if (c.fd >= 0) ++open;
    std::printf("held %d of %zu connections at the end; the server closed %ld meanwhile\n", open,
                connections.size(), reopened);
    return 0;
}
