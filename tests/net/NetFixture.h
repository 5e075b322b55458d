#pragma once

// The client side of a game process talking to a server on loopback: a private writable folder, a
// host with fixed device values, the engine's director driven at the fixed step, and either the
// reference server (in-process, its own clock) or a canned server answering fixed replies.

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "ManualClock.h"
#include "engine/core/LogCapture.h"
#include "platform/common/HostBridge.h"

#include "progress/GameStorageManager.h"

namespace nettest {

// 2026-03-10 12:00:00 UTC.
constexpr int64_t kServerStart = 1773144000;

// A device with a network, a hardware address chosen by the test and a keychain it keeps.
class TestHost : public HostBridge {
public:
    std::string mac = "02:00:00:00:00:01";
    std::string keychain;
    std::string ifa;
    bool network = true;
    std::string getDeviceIfa() override { return ifa; }
    std::string getLocalMac() override { return mac; }
    std::string getKeychain() override { return keychain; }
    void saveKeychain(const std::string& value) override { keychain = value; }
    bool isNetUsable() override { return network; }
    std::string getSystemUptime() override { return "1000"; }
};

// The reference server on a free loopback port; its request log is kept.
class ReferenceServer {
public:
    explicit ReferenceServer(const std::filesystem::path& root, const std::string& configJson = "{}");
    ~ReferenceServer();
    void start();
    void stop();
    int port() const { return server_ ? server_->port() : 0; }
    std::string url() const;
    zombies::server::GameServer& server() { return *server_; }
    zombies::server::ManualClock& clock() { return clock_; }
    const std::filesystem::path& content() const { return content_; }
    // Request log lines so far that contain `fragment`.
    int count(const std::string& fragment);
    void clearLog();

private:
    std::filesystem::path data_;
    std::filesystem::path content_;
    zombies::server::ManualClock clock_{kServerStart};
    std::unique_ptr<zombies::server::GameServer> server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

// Fixed replies by path ("/zombieHttpServer/file/announce.xml" ...), optionally gzip-compressed.
class CannedServer {
public:
    struct Reply {
        std::string body;
        bool gzip = false;
        int status = 200;
    };
    CannedServer();
    ~CannedServer();
    void set(const std::string& path, Reply reply);
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Requests received for `path`.
    int hits(const std::string& path);

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
};

// Closes the game's HTTP connections (before a server stops).
void closeClientConnections();
// A loopback port held bound but never listening: connections to it are refused, and no other
// process running tests at the same time can take it over.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};
void writeFile(const std::filesystem::path& path, const std::string& contents);

// The game process: writable folder, host, director, storage record, client state reset.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames at the fixed step until `done` or `maxFrames` frames (real time passes too, a
    // millisecond per frame, so loopback replies can arrive). True when `done` held.
    bool runFrames(const std::function<bool()>& done, int maxFrames = 10000);
    // Game-time frames without waiting (for timers), calling `perFrame` after each.
    void runGameTime(float seconds, const std::function<void(float)>& perFrame);
    // A new process start: every singleton put back, then this case's files, texts and running
    // scene; the host and the storage are kept.
    void restartClient();
    // The start-up exchange and login, waited for.
    bool startUp();

    std::filesystem::path root_;
    std::filesystem::path writable_;
    TestHost* host_ = nullptr;
    std::unique_ptr<GameStorageManager> storage_;
    engine::LogCapture logs_;
};

// A game process talking to the reference server, started for each case with `configJson`.
class ReferenceServerTest : public NetTest {
protected:
    explicit ReferenceServerTest(std::string configJson = "{}") : configJson_(std::move(configJson)) {}
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ReferenceServer> server_;

private:
    std::string configJson_;
};

}  // namespace nettest
