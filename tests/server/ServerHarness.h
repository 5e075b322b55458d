#pragma once

// Starts a GameServer in-process on a free loopback port with its own data and content folders,
// a manual clock, and a captured log; speaks to it the way the game does.

#include <httplib.h>
#include <tinyxml2.h>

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
#include "TestDatabase.h"

namespace zombies::server::test {

/// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& contents);

/// A parsed reply: top-level elements by name, groups by name.
class Reply {
public:
    explicit Reply(const std::string& body);
    bool ok() const { return parsed_; }
    bool has(const char* name) const;
    std::string text(const char* name) const;
    long long number(const char* name) const;
    std::string text(const std::string& group, const char* name) const;
    long long number(const std::string& group, const char* name) const;

private:
    tinyxml2::XMLDocument doc_;
    bool parsed_ = false;
};

struct Session {
    long long userId = 0;
    std::string token;
    std::string username;
};

using Params = std::map<std::string, std::string>;

/// 2026-03-10 12:00:00 UTC, a Tuesday: the harness clock's start.
constexpr int64_t kStartTime = 1773144000;

class ServerHarness {
public:
    /// `configJson` becomes the content folder's server.json (empty: no file).
    explicit ServerHarness(const std::string& configJson = "{}",
                           const std::function<void(ServerSettings&)>& adjust = {});
    ~ServerHarness();

    /// The game's request body: "<97..128>startid=<n>&token=<t>" and the parameters in key order,
    /// percent-encoded.
    static std::string body(const Params& params, const std::string& token);
    httplib::Result post(const std::string& path, const Params& params, const std::string& token = "");
    /// Posts and parses; fails the test when the status is not 200.
    Reply call(const std::string& path, const Params& params, const std::string& token = "");
    Reply game(const std::string& script, const Session& s, Params params = {});
    httplib::Result get(const std::string& path, bool gzip = false);

    /// Creates an account for the device and logs it in.
    Session login(const std::string& mac, const std::string& ifa = "");

    std::vector<std::string> logLines();
    ManualClock& clock() { return clock_; }
    GameServer& server() { return *server_; }
    const std::filesystem::path& content() const { return content_.path(); }
    std::filesystem::path dataDir() const { return data_.path() / "data"; }
    int port() const { return server_->port(); }

    /// The PostgreSQL schema in the PostgreSQL pass, else null.
    const TestDatabase* database() const { return database_.get(); }

private:
    TempDir data_;
    TempDir content_;
    std::unique_ptr<TestDatabase> database_;
    ManualClock clock_{kStartTime};
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
};

}  // namespace zombies::server::test
