#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Clock.h"
#include "GameStore.h"
#include "LoginTestSwitch.h"
#include "RateLimiter.h"
#include "ServerConfig.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace zombies::server {

class ActivityLog;
class ConnectionReader;
class LivePages;
class LiveView;
class GameScripts;
class RequestProcessor;
class MarketingScripts;
class UpdateCatalog;
class XmlReply;
struct ScriptRequest;

struct ServerSettings {
    std::filesystem::path dataDir;  ///< holds the SQLite database file; created when missing
    /// Empty: the configuration's `database`, else SQLite in dataDir. "postgresql://...": that database.
    std::string database;
    std::filesystem::path
        contentDir;  ///< server.json, announce.xml, serverlist.xml, update/, image/; may be empty
    std::string bindAddress = "127.0.0.1";
    int port = 8460;                ///< 0: any free port (see port())
    int threads = 32;               ///< threads that run complete requests (connections are not held by one)
    int backlog = 1024;             ///< connections the kernel queues before the server accepts them
    int headerTimeoutSeconds = 10;  ///< for a whole request head
    int readTimeoutSeconds = 5;     ///< the longest pause while a body or a reply is under way
    int keepAliveSeconds = 5;       ///< an idle connection between requests
    size_t maxConnections = 16384;  ///< open connections; more are closed at once
    int busyTimeoutMs = 5000;       ///< a request waits this long for a database lock, then answers 503
    size_t maxBodyBytes = 64 * 1024;
    /// Behind the front on this machine: take the client's address from its X-Real-IP header when the
    /// peer is a loopback address (the limits per source address count clients, not the front).
    bool behindFront = false;
    std::string adminKey;  ///< when set, replaces the configuration's admin_key
    /// The live view's page, script, style and chart library (server/web); empty: the source tree's.
    std::filesystem::path webDir;
    bool logRequests = true;  ///< one log line per request
};

/// The reference game server: every script of the game, marketing, file and update bases over HTTP,
/// the state in a GameStore, one log line per request (never a token or key).
///
///   GameServer server(settings, clock);   // throws std::runtime_error on a bad config or database
///   server.bind(error);                    // then server.port() is known
///   server.run();                          // serves until stop() (from any thread)
class GameServer {
public:
    using LogSink = std::function<void(const std::string& line)>;

    GameServer(ServerSettings settings, const Clock& clock, LogSink log = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool bind(std::string& error);
    int port() const { return port_; }
    /// Serves requests until stop(); returns at once when stop() came first. Requests already
    /// running are answered first.
    void run();
    /// Stops serving; safe from any thread and before or during run().
    void stop();

    LoginTestSwitch& loginTest() { return loginTest_; }
    GameStore& store() { return *store_; }
    /// "data DIR" or "PostgreSQL HOST:PORT/NAME", for the start-up line (never a password).
    std::string storeName() const;
    static constexpr const char* kDatabaseFile = "zombies-server.sqlite3";
    /// The store the settings and configuration name; throws std::runtime_error or StoreError.
    static std::unique_ptr<GameStore> openStore(const ServerSettings& settings, const ServerConfig& config);

private:
    enum class Access { Anyone, Player, Admin };
    using Script = std::function<XmlReply(const ScriptRequest&)>;

    void addScript(const std::string& path, Access access, Script script);
    void handleScript(const httplib::Request& req, const std::string& body, httplib::Response& res,
                      Access access, const Script& script);
    bool withinLimits(const httplib::Request& req, const ScriptRequest& r, httplib::Response& res);
    void refuse(httplib::Response& res, const RateLimiter::Verdict& verdict, const std::string& source,
                const std::string& why, const char* kind);
    std::string sourceAddress(const httplib::Request& req) const;
    bool authorised(const ScriptRequest& r, Access access, int64_t& userId) const;
    void addRoutes();
    void addAdminScripts();
    void serveFile(httplib::Response& res, const std::optional<std::filesystem::path>& file,
                   const char* type);
    void logRequest(const httplib::Request& req, const httplib::Response& res);
    int64_t today(int64_t now) const;
    void flushActivityUntilStopped();

    ServerSettings settings_;
    const Clock& clock_;
    LogSink log_;
    ServerConfig config_;
    LoginTestSwitch loginTest_;
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<UpdateCatalog> catalog_;
    std::unique_ptr<GameScripts> game_;
    std::unique_ptr<MarketingScripts> marketing_;
    std::unique_ptr<RequestProcessor> http_;
    std::unique_ptr<ConnectionReader> reader_;
    std::unique_ptr<RateLimiter> createsPerDevice_, createsPerAddress_, requestsPerAccount_;
    std::unique_ptr<ActivityLog> activity_;
    std::unique_ptr<LiveView> live_;
    std::unique_ptr<LivePages> livePages_;
    std::mutex flushMutex_;
    std::condition_variable flushWake_;
    bool flushStopping_ = false;
    std::thread flusher_;
    int port_ = 0;
};

}  // namespace zombies::server
