#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "support/TempFolder.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A gate the server's handlers wait on until the test opens it (or a safety limit passes).
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        // Wakes every waiting handler. The flag stays set, so a handler that comes to the gate
        // later passes straight through.
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers both spurious wake-ups and a gate opened before the wait began. The
        // result is ignored, so after ten seconds the handler answers anyway and cannot block the
        // server for good.
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Gets a port with no listener by letting the system choose one and then giving it back. The
// number is free only at that moment, so callers should use it soon.
int unusedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port field is still zero from the initialiser, which asks the system to pick a free
    // port; getsockname then reads back which one it took.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A copy of what a callback saw, kept so that checks can be made after the callback has returned.
// The code starts at -1 because 0 is a real result: it is what a failure without an HTTP status
// reports.
struct Reply {
    std::string tag;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string header;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET " + req.get_header_value("X-Probe"), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("POST " + req.body, "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            ++held_;
            gate_.wait();
            res.set_content("held", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            const auto bytes = std::stoul(req.get_param_value("bytes"));
            res.set_content(std::string(bytes, 'b'), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client_ = std::make_unique<HttpClient>(&scheduler_);
        previousSink_ = engine::setLogSink([](const engine::LogRecord&) {});
    }

    void TearDown() override {
        // The gate opens first because a handler still waiting on it would hold up the server's
        // shutdown, and with it the join below, for up to ten seconds.
        gate_.open();
        client_.reset();
        server_.stop();
        // The thread must be joined before the fixture is destroyed, since destroying a joinable
        // std::thread ends the process.
        serverThread_.join();
        engine::setLogSink(previousSink_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void send(const std::string& path, const std::string& tag,
              HttpRequest::Type type = HttpRequest::Type::Get, const std::string& body = "",
              std::function<void()> then = {}, std::function<void(HttpRequest*)> setUp = {}) {
        auto* request = HttpRequest::create();
        if (setUp) setUp(request);
        request->retain();  // no autorelease pool drains in these tests
        request->setUrl(url(path));
        request->setRequestType(type);
        request->setRequestData(body);
        request->setTag(tag);
        request->setHeaders({"X-Probe: probe-value"});
        request->setResponseCallback([this, then](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, client_.get());
            Reply reply;
            reply.tag = response->getHttpRequest()->getTag();
            reply.succeed = response->isSucceed();
            reply.code = response->getResponseCode();
            reply.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            reply.error = response->getErrorBuffer();
            reply.header = response->getResponseHeader();
            replies_.push_back(reply);
            if (then) then();
        });
        client_->send(request);
        request->release();
    }

    // Runs the main-thread queue until `count` replies arrived (bounded, so a fault fails the test).
    bool pumpUntil(std::size_t count) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (replies_.size() < count && std::chrono::steady_clock::now() < limit) {
            // A zero step is enough, as the update is wanted for the callbacks queued on the
            // scheduler and not for passing time.
            scheduler_.update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return replies_.size() >= count;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread serverThread_;
    Gate gate_;
    std::atomic<int> held_{0};
    // Declared before client_, which holds a pointer to it: members are destroyed in reverse
    // order, so the scheduler outlives the client.
    engine::Scheduler scheduler_;
    std::unique_ptr<HttpClient> client_;
    std::vector<Reply> replies_;
    engine::LogSink previousSink_;
};

TEST_F(HttpClientTest, GetAndPostReachTheServerAndRepliesCarryTheirTags) {
    send("/echo", "1");
    // Waiting for the first reply before sending the second fixes the indexes below, as replies
    // are listed in order of completion.
    ASSERT_TRUE(pumpUntil(1));
    send("/echo", "2", HttpRequest::Type::Post, "105startid=4711&token=");
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(replies_[0].tag, "1");
    EXPECT_TRUE(replies_[0].succeed);
    EXPECT_EQ(replies_[0].code, 200);
    EXPECT_EQ(replies_[0].body, "GET probe-value");
    EXPECT_NE(replies_[0].header.find("Content-Type: text/plain"), std::string::npos);
    EXPECT_EQ(replies_[1].tag, "2");
    EXPECT_EQ(replies_[1].body, "POST 105startid=4711&token=");
    EXPECT_STREQ("", replies_[1].error.c_str());
}

TEST_F(HttpClientTest, RepliesArriveInCompletionOrderWhileOthersAreInFlight) {
    // The held request goes first but finishes last: the server holds it until the quick reply
    // has been delivered on the main thread.
    send("/held", "held");
    // The gate opens only from the quick reply's callback. If the client ran requests one at a
    // time, the held one would sit in front until the gate's own limit and be listed first.
    send("/echo", "quick", HttpRequest::Type::Get, "", [this] { gate_.open(); });
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(replies_[0].tag, "quick");
    EXPECT_EQ(replies_[1].tag, "held");
    EXPECT_TRUE(replies_[1].succeed);
}

TEST_F(HttpClientTest, FailuresGiveAClearErrorAndNoSuccess) {
    // A port that was free a moment ago and has no listener refuses connections.
    const int closedPort = unusedLoopbackPort();
    struct Case {
        std::string url;
        long code;
        std::string errorPart;
        std::string body;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, "", ""},
        {url("/missing"), 404, "HTTP status 404", "no such page"},
        {"ftp://127.0.0.1/", 0, "", ""},
    };
    // One request at a time, so that replies_[i] belongs to cases[i].
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* request = HttpRequest::create();
        request->retain();
        request->setUrl(cases[i].url);
        request->setTag(std::to_string(i));
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            replies_.push_back(
                {response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                 std::string(response->getResponseData()->begin(), response->getResponseData()->end()),
                 response->getErrorBuffer(), ""});
        });
        client_->send(request);
        request->release();
        ASSERT_TRUE(pumpUntil(i + 1));
        SCOPED_TRACE(cases[i].url);
        EXPECT_FALSE(replies_[i].succeed);
        // Refused connections and the ftp scheme never get an HTTP status, so their code is 0. The
        // 404 is a failure too, but it keeps its code and the page body.
        EXPECT_EQ(replies_[i].code, cases[i].code);
        EXPECT_FALSE(replies_[i].error.empty());
        EXPECT_NE(replies_[i].error.find(cases[i].errorPart), std::string::npos);
        EXPECT_EQ(replies_[i].body, cases[i].body);
    }
}

// The one second read limit runs out well before the gate's ten seconds, so the client and not the
// server ends this request.
TEST_F(HttpClientTest, ARequestThatNeverCompletesEndsAtTheReadTimeout) {
    client_->setTimeoutForRead(1);
    client_->setTimeoutForConnect(0);
    // A connect timeout of 0 is raised to 1, the lowest value kept.
    EXPECT_EQ(client_->getTimeoutForConnect(), 1);
    send("/held", "held");
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_FALSE(replies_[0].succeed);
    EXPECT_NE(replies_[0].error.find("timed out"), std::string::npos) << replies_[0].error;
}

TEST_F(HttpClientTest, ReplyBodiesOverTheLimitFailCleanly) {
    // 1 << 20 is 1048576 bytes. A body of exactly that size passes and one of 3000000 fails, so
    // the limit itself is still allowed.
    client_->setMaxResponseBytes(1u << 20);
    send("/big?bytes=3000000", "too big");
    send("/big?bytes=1048576", "at the limit");
    ASSERT_TRUE(pumpUntil(2));
    for (const auto& reply : replies_) {
        SCOPED_TRACE(reply.tag);
        // The two requests run side by side and may finish in either order, so the tag and not the
        // index decides what to expect.
        if (reply.tag == "too big") {
            EXPECT_FALSE(reply.succeed);
            // An oversized reply hands over no partial data.
            EXPECT_TRUE(reply.body.empty());
            EXPECT_NE(reply.error.find("larger than 1048576 bytes"), std::string::npos);
        } else {
            EXPECT_TRUE(reply.succeed);
            EXPECT_EQ(reply.body.size(), 1048576u);
        }
    }
}

TEST_F(HttpClientTest, ARequestsOwnLimitAndAResponseFileBoundWhatIsHeldInMemory) {
    const testsupport::TempFolder temp("http-client-files");
    const std::string kept = (temp / "kept.bin").string();
    const std::string refused = (temp / "refused.bin").string();
    struct Case {
        const char* tag;
        const char* path;
        std::size_t limit;  // 0: the client's
        std::string file;   // "": memory
        bool succeed;
    } cases[] = {
        {"small limit", "/big?bytes=5000", 1000, "", false},
        {"within the small limit", "/big?bytes=1000", 1000, "", true},
        {"streamed", "/big?bytes=3000000", 4000000, kept, true},
        {"streamed over its limit", "/big?bytes=3000000", 1000000, refused, false},
    };
    for (const Case& c : cases) {
        send(c.path, c.tag, HttpRequest::Type::Get, "", {}, [&c](HttpRequest* request) {
            request->setMaxResponseBytes(c.limit);
            request->setResponseFile(c.file);
        });
    }
    ASSERT_TRUE(pumpUntil(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto reply =
            std::find_if(replies_.begin(), replies_.end(), [&](const Reply& r) { return r.tag == c.tag; });
        ASSERT_NE(reply, replies_.end());
        EXPECT_EQ(reply->succeed, c.succeed) << reply->error;
        if (!c.file.empty()) {
            EXPECT_TRUE(reply->body.empty()) << "a streamed body never sits in memory";
        }
        if (!c.succeed) {
            EXPECT_NE(reply->error.find("larger than"), std::string::npos) << reply->error;
        }
    }
    EXPECT_EQ(std::filesystem::file_size(kept), 3000000u);
    EXPECT_FALSE(std::filesystem::exists(refused));
    EXPECT_FALSE(std::filesystem::exists(refused + ".part"));
    EXPECT_FALSE(std::filesystem::exists(kept + ".part"));
}

TEST_F(HttpClientTest, TransfersBeyondTheCapWaitForAFreeSlot) {
    for (std::size_t i = 0; i < HttpClient::kMaxTransfersInFlight + 2; ++i) send("/held", "held");
    send("/echo", "queued");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (held_ < static_cast<int>(HttpClient::kMaxTransfersInFlight) &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Give a transfer past the cap the time it would need to reach the server if it had started.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    scheduler_.update(0.0f);
    EXPECT_EQ(held_, static_cast<int>(HttpClient::kMaxTransfersInFlight));
    EXPECT_TRUE(replies_.empty());
    gate_.open();
    ASSERT_TRUE(pumpUntil(HttpClient::kMaxTransfersInFlight + 3));
    EXPECT_EQ(held_, static_cast<int>(HttpClient::kMaxTransfersInFlight + 2));
    for (const auto& reply : replies_) EXPECT_TRUE(reply.succeed) << reply.tag << ": " << reply.error;
}

TEST_F(HttpClientTest, ShutdownWithARequestInFlightReturnsAndDeliversNothing) {
    send("/held", "held");
    send("/echo", "finished");
    // This reply proves that the client is working while the other request is still held at the
    // gate.
    ASSERT_TRUE(pumpUntil(1));
    client_.reset();  // would hang here if shutdown waited for the held transfer
    gate_.open();
    // Lets the scheduler run anything left in its queue after the client is gone; the held
    // request's callback must not be among it.
    for (int i = 0; i < 5; ++i) scheduler_.update(0.0f);
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].tag, "finished");
}

// A server with a self-signed certificate must be refused: the client verifies TLS peers.
TEST_F(HttpClientTest, HttpsPeersWithoutATrustedCertificateAreRefused) {
    const testsupport::TempFolder temp("http-client-tls");
    const std::string folder = temp.path().string();
    const std::string command =
        "mkdir -p " + folder + " && openssl req -x509 -newkey rsa:2048 -nodes -keyout " + folder +
        "/key.pem -out " + folder + "/cert.pem -days 1 -subj /CN=127.0.0.1 " + ">/dev/null 2>&1";
    // The command line tool may be absent, in which case the test is skipped and not failed.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a test certificate";
    httplib::SSLServer tls((folder + "/cert.pem").c_str(), (folder + "/key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto* request = HttpRequest::create();
    request->retain();
    request->setUrl("https://127.0.0.1:" + std::to_string(port) + "/");
    request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
        replies_.push_back(
            {"tls", response->isSucceed(), response->getResponseCode(),
             std::string(response->getResponseData()->begin(), response->getResponseData()->end()),
             response->getErrorBuffer(), ""});
    });
    client_->send(request);
    request->release();
    const bool arrived = pumpUntil(1);
    // The server is stopped and joined before any assertion, because a failing ASSERT returns at
    // once and would destroy a thread that is still joinable.
    tls.stop();
    thread.join();
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(replies_[0].succeed);
    // The handler's text must not come through: the refusal happens in the handshake, before any
    // HTTP data is exchanged.
    EXPECT_TRUE(replies_[0].body.empty());
    EXPECT_NE(replies_[0].error.find("certificate"), std::string::npos) << replies_[0].error;
}

}  // namespace
