#include "ServerHarness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <fstream>

namespace zombies::server::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "zombies-server-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer, and pattern
    // then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, which would otherwise
    // end the program from a destructor.
    fs::remove_all(path_, ec);
}

void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

Reply::Reply(const std::string& body) {
    // An empty body does not parse, so ok() is false and the lookups find nothing.
    parsed_ = doc_.Parse(body.c_str(), body.size()) == tinyxml2::XML_SUCCESS;
}

bool Reply::has(const char* name) const {
    return doc_.FirstChildElement(name) != nullptr;
}

std::string Reply::text(const char* name) const {
    const auto* e = doc_.FirstChildElement(name);
    // GetText() returns null for an element without text, and a std::string must not be built from
    // null. A missing element and an empty one therefore both read as "".
    return e && e->GetText() ? e->GetText() : "";
}

long long Reply::number(const char* name) const {
    // A missing or non-numeric element reads as 0, just like an element that holds 0. Use has()
    // where the difference matters.
    return std::atoll(text(name).c_str());
}

std::string Reply::text(const std::string& group, const char* name) const {
    const auto* g = doc_.FirstChildElement(group.c_str());
    const auto* e = g ? g->FirstChildElement(name) : nullptr;
    return e && e->GetText() ? e->GetText() : "";
}

long long Reply::number(const std::string& group, const char* name) const {
    return std::atoll(text(group, name).c_str());
}

ServerHarness::ServerHarness(const std::string& configJson,
                             const std::function<void(ServerSettings&)>& adjust) {
    signal(SIGPIPE, SIG_IGN);  // as zombies-server does: a peer hanging up must not end the test program
    // Must be written before the GameServer is built, since its content folder is expected to be
    // ready by then.
    if (!configJson.empty()) writeFile(content_.path() / "server.json", configJson);
    ServerSettings settings;
    settings.dataDir = data_.path() / "data";
    settings.contentDir = content_.path();
    // Port 0 lets the system pick a free port; port() tells which one.
    settings.port = 0;
    settings.threads = 24;
    settings.adminKey = "test-admin-key";
    if (usingPostgres()) {
        database_ = std::make_unique<TestDatabase>();
        settings.database = database_->address();
    }
    // Runs after the defaults so that a test can override them, and before the server takes the
    // settings.
    if (adjust) adjust(settings);
    server_ = std::make_unique<GameServer>(settings, clock_, [this](const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    });
    std::string error;
    // Binding on this thread lets a failure throw from the constructor before thread_ is running,
    // and makes the port known before the first request.
    if (!server_->bind(error)) throw std::runtime_error(error);
    thread_ = std::thread([this] { server_->run(); });
}

ServerHarness::~ServerHarness() {
    // stop() has to come first: join() waits for run() to return.
    server_->stop();
    thread_.join();
}

std::string ServerHarness::body(const Params& params, const std::string& token) {
    static std::atomic<int> counter{4711};
    auto encode = [](const std::string& in) {
        static const char* kHex = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : in) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    };
    std::string out = "105startid=" + std::to_string(counter++) + "&token=" + encode(token);
    for (const auto& [key, value] : params)
        out.append("&").append(encode(key)).append("=").append(encode(value));
    return out;
}

httplib::Result ServerHarness::post(const std::string& path, const Params& params, const std::string& token) {
    // A client per request means that threads calling post() share no connection.
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(10, 0);
    return client.Post(path.c_str(), body(params, token), "application/x-www-form-urlencoded");
}

Reply ServerHarness::call(const std::string& path, const Params& params, const std::string& token) {
    auto result = post(path, params, token);
    EXPECT_TRUE(result) << path;
    // The failure is already recorded, and an unparsed reply lets the test go on without
    // dereferencing an empty result.
    if (!result) return Reply("");
    EXPECT_EQ(result->status, 200) << path << ": " << result->body;
    return Reply(result->body);
}

Reply ServerHarness::game(const std::string& script, const Session& s, Params params) {
    // params is a copy, so the caller's map stays as it was. A user_id already in it is replaced
    // by the session's.
    params["user_id"] = std::to_string(s.userId);
    return call("/zombieHttpServer/game/" + script, params, s.token);
}

httplib::Result ServerHarness::get(const std::string& path, bool gzip) {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(10, 0);
    // Leaves a compressed body as it was received, so a test can look at the encoding itself.
    client.set_decompress(false);
    httplib::Headers headers;
    if (gzip) headers.emplace("Accept-Encoding", "gzip, deflate");
    return client.Get(path.c_str(), headers);
}

Session ServerHarness::login(const std::string& mac, const std::string& ifa) {
    Reply created = call("/marketing/keychain_create.php", {{"channel", "6"}, {"ifa", ifa}, {"mac", mac}});
    // The create step may answer 0 or 1, while the login after it must answer 0.
    EXPECT_LE(created.number("ret"), 1);
    Reply reply = call("/marketing/keychain_login.php", {{"ifa", ifa}, {"mac", mac}, {"username", ""}});
    EXPECT_EQ(reply.number("ret"), 0);
    return {reply.number("user_id"), reply.text("token"), reply.text("username")};
}

std::vector<std::string> ServerHarness::logLines() {
    // Returns a copy made under the lock, so the caller can walk it while the server keeps
    // logging.
    std::lock_guard lock(logMutex_);
    return log_;
}

}  // namespace zombies::server::test
