#pragma once
// A loopback HTTP server for tests that answers every request, GET or POST, with one fixed body. The
// targets that include it link httplib.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class CannedHttpServer {
public:
    CannedHttpServer(std::string body, std::string type) {
        auto answer = [body = std::move(body), type = std::move(type)](
                          const httplib::Request&, httplib::Response& r) { r.set_content(body, type); };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CannedHttpServer() {
        server_.stop();
        thread_.join();
    }
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testsupport
