#include <gtest/gtest.h>

#include "NetFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>

#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "data/GameStringManager.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "net/ClientNet.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameStorageManager.h"
#include "support/GameSingletons.h"
#include "support/Gzip.h"
#include "update/Downloader.h"

namespace nettest {

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

RefusingPort::RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port asks the system for a free port, so the number is known only after
    // getsockname reads it back, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    if (fd_ >= 0) close(fd_);
}

void closeClientConnections() {
    // The game's HTTP client keeps connections alive; closing them first spares a stopping server
    // the wait for their keep-alive time-out. The next request makes a new client.
    engine::HttpClient::destroyInstance();
}

// ---- ReferenceServer ------------------------------------------------------------------------------

ReferenceServer::ReferenceServer(const std::filesystem::path& root, const std::string& configJson)
    : data_(root / "server-data"), content_(root / "server-content") {
    // writeFile creates just the parent folders of what it writes, so the update folder, still
    // empty here, needs its own call.
    std::filesystem::create_directories(content_ / "update");
    writeFile(content_ / "server.json", configJson);
    writeFile(content_ / "announce.xml", "<?xml version=\"1.0\"?>\n<body>Welcome back, gardeners!</body>\n");
}

ReferenceServer::~ReferenceServer() {
    stop();
}

void ReferenceServer::start() {
    // Stopping first lets start double as a restart. The folders and the clock belong to this
    // object and carry over to the new GameServer, but the port is chosen anew, so url() has to be
    // read again.
    stop();
    zombies::server::ServerSettings settings;
    settings.dataDir = data_;
    settings.contentDir = content_;
    settings.port = 0;
    settings.threads = 8;
    server_ =
        std::make_unique<zombies::server::GameServer>(settings, clock_, [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        });
    std::string error;
    // Binding on the calling thread makes port() usable once start returns and lets a failure
    // reach the test; an exception escaping from thread_ would end the whole process.
    if (!server_->bind(error)) throw std::runtime_error(error);
    thread_ = std::thread([this] { server_->run(); });
}

void ReferenceServer::stop() {
    if (!server_) return;
    closeClientConnections();
    // run() works inside the server object until it returns, hence stop, join, then reset. The
    // joinable check covers a start that threw at bind, before thread_ existed.
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string ReferenceServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port()) + "/";
}

int ReferenceServer::count(const std::string& fragment) {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds 1.
    for (const auto& line : log_) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

void ReferenceServer::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

// ---- CannedServer ---------------------------------------------------------------------------------

CannedServer::CannedServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            // Counted before the lookup, so a request that ends in 404 counts too. Tests rely on
            // this to show that a path was never asked for.
            ++hits_[req.path];
            const auto found = replies_.find(req.path);
            if (found == replies_.end()) {
                res.status = 404;
                return;
            }
            // Copying the reply lets packing and sending go on without the lock, even if set()
            // replaces the entry meanwhile.
            reply = found->second;
        }
        res.status = reply.status;
        // A type the HTTP library never compresses on its own: the bytes go out exactly as chosen.
        res.set_content(reply.gzip ? testsupport::gzip(reply.body) : reply.body, "application/octet-stream");
    };
    http_.Get(R"(/.*)", handler);
    http_.Post(R"(/.*)", handler);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CannedServer::~CannedServer() {
    closeClientConnections();
    http_.stop();
    thread_.join();
}

void CannedServer::set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

int CannedServer::hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A path never requested gets a new entry with 0, which is why this lookup also needs the
    // lock.
    return hits_[path];
}

// ---- NetTest --------------------------------------------------------------------------------------

void NetTest::SetUp() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("net-" + std::to_string(seed()));
    writable_ = root_ / "writable";
    std::filesystem::create_directories(writable_);

    auto host = std::make_unique<TestHost>();
    host_ = host.get();
    PlatformUtility::setHostBridge(std::move(host));

    storage_ = std::make_unique<GameStorageManager>();
    storage_->setSaveFolder(writable_.string());
    restartClient();
}

void NetTest::TearDown() {
    testsupport::resetGameSingletons();
    storage_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void NetTest::restartClient() {
    // As a new start of the game on the same disk: every singleton back, then this case's files,
    // texts and a running scene.
    testsupport::resetGameSingletons();
    auto* files = engine::FileUtils::getInstance();
    // The plain game documents stand in for the package (the string table's texts).
    files->setSearchPaths({std::string(ZOMBIES_SOURCE_DIR) + "/assets"});
    GameStringManager::getInstance()->init();
    files->setWritablePath(writable_.string());
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->mainLoop(engine::Director::FIXED_STEP);

    auto* client = ClientNet::getInstance();
    client->setStorage(storage_.get());
    SceneFlow::get().sceneState = ClientNet::SceneTagLoadRes;
    LoginGates::get().netUsable = true;
}

bool NetTest::runFrames(const std::function<bool()>& done, int maxFrames) {
    auto* director = engine::Director::getInstance();
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        director->mainLoop(engine::Director::FIXED_STEP);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more check after the last frame, so a condition met by that frame still counts. The
    // predicate runs on the test thread between frames and may therefore act as well as look.
    return done();
}

void NetTest::runGameTime(float seconds, const std::function<void(float)>& perFrame) {
    auto* director = engine::Director::getInstance();
    // Adding 0.5 rounds to the nearest frame: a quotient of 59.9999 gives 60 frames, where plain
    // truncation would give 59.
    const int frames = static_cast<int>(seconds / engine::Director::FIXED_STEP + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
        director->mainLoop(engine::Director::FIXED_STEP);
        perFrame(engine::Director::FIXED_STEP);
    }
}

bool NetTest::startUp() {
    auto* client = ClientNet::getInstance();
    client->startLoadingNetStep();
    return runFrames([client] { return LoginGates::get().loginDone && LoginGates::get().resCheckDone; });
}

void ReferenceServerTest::SetUp() {
    NetTest::SetUp();
    server_ = std::make_unique<ReferenceServer>(root_, configJson_);
    server_->start();
    ClientNet::setServerAddress(server_->url());
}

void ReferenceServerTest::TearDown() {
    server_.reset();
    NetTest::TearDown();
}

}  // namespace nettest
