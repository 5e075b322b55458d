#include "GameServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ActivityLog.h"
#include "ConnectionReader.h"
#include "FormParams.h"
#include "GameScripts.h"
#include "LimitRefusal.h"
#include "LivePages.h"
#include "LiveView.h"
#include "MarketingScripts.h"
#include "PostgresStore.h"
#include "RequestError.h"
#include "RequestProcessor.h"
#include "SafePath.h"
#include "ScriptRequest.h"
#include "Secrets.h"
#include "SessionCheck.h"
#include "SqliteStore.h"
#include "StoreBusy.h"
#include "StoreError.h"
#include "UpdateCatalog.h"
#include "XmlReply.h"
#include "protocol/ServerProtocol.h"

namespace zombies::server {

namespace fs = std::filesystem;

namespace {

namespace field = protocol::field;

constexpr const char* kXml = "text/xml; charset=utf-8";
// The admin scripts' own parameters (no game sends them).
constexpr const char* kAdminKey = "admin_key";
constexpr const char* kAdminId = "id";
constexpr const char* kAdminReply = "reply";
// The routes are the shared base paths below the server's root.
const std::string kGameBase = std::string("/") + protocol::kGameBase;
const std::string kFileBase = std::string("/") + protocol::kFileBase;
const std::string kUpdateBase = std::string("/") + protocol::kUpdateBase;
const std::string kMarketingBase = std::string("/") + protocol::kMarketingBase;

// Per request, on the thread that serves it: when it began and what the log line should add.
thread_local std::chrono::steady_clock::time_point tlsStart;
thread_local std::string tlsNote;
bool isLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

std::string printable(const std::string& text, size_t limit) {
    std::string out;
    for (unsigned char c : text.substr(0, limit))
        out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
    if (text.size() > limit) out += "...";
    return out;
}

std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const char* contentTypeFor(const fs::path& path) {
    std::string ext = path.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

void defaultLog(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << line << '\n';
}

}  // namespace

GameServer::GameServer(ServerSettings settings, const Clock& clock, LogSink log)
    : settings_(std::move(settings)), clock_(clock), log_(log ? std::move(log) : LogSink(defaultLog)) {
    std::string error;
    if (!settings_.contentDir.empty() && !fs::is_directory(settings_.contentDir)) {
        throw std::runtime_error("[GameServer] the content folder " + settings_.contentDir.string() +
                                 " does not exist; pass --content with the folder holding server.json");
    }
    fs::path configFile = settings_.contentDir.empty() ? fs::path() : settings_.contentDir / "server.json";
    if (!configFile.empty() && !ServerConfig::load(configFile, config_, error))
        throw std::runtime_error(error);
    if (!settings_.adminKey.empty()) config_.adminKey = settings_.adminKey;
    loginTest_.set(config_.loginTestRet, config_.loginTestCount);

    store_ = openStore(settings_, config_);
    createsPerDevice_ = std::make_unique<RateLimiter>(config_.limits.accountsPerDeviceHour, 3600);
    createsPerAddress_ = std::make_unique<RateLimiter>(config_.limits.accountsPerAddressHour, 3600);
    requestsPerAccount_ = std::make_unique<RateLimiter>(config_.limits.requestsPerAccountMinute, 60);
    fs::path updateFolder = settings_.contentDir.empty() ? fs::path() : settings_.contentDir / "update";
    catalog_ = std::make_unique<UpdateCatalog>(updateFolder);
    game_ = std::make_unique<GameScripts>(*store_, config_, updateFolder);
    activity_ = std::make_unique<ActivityLog>();
    live_ = std::make_unique<LiveView>(*store_, *activity_, config_.dayOffsetMinutes);
    if (settings_.webDir.empty()) settings_.webDir = ZOMBIES_SERVER_WEB_DIR;
    marketing_ = std::make_unique<MarketingScripts>(*store_, config_, loginTest_, *createsPerDevice_);

    // The HTTP library runs the routes on requests the connection reader has read whole; the
    // reader owns the sockets, so slow and idle clients hold no request thread.
    http_ = std::make_unique<RequestProcessor>();
    http_->set_payload_max_length(settings_.maxBodyBytes);
    http_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        tlsStart = std::chrono::steady_clock::now();
        tlsNote.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content("error " + std::to_string(res.status) + "\n", "text/plain");
    });
    http_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            log_("[GameServer] " + printable(req.path, 160) + " failed: " + what +
                 "; this is a server fault, report it");
            tlsNote = "internal error";
            res.status = 500;
            res.set_content("internal error\n", "text/plain");
        });
    http_->set_logger(
        [this](const httplib::Request& req, const httplib::Response& res) { logRequest(req, res); });
    addRoutes();

    ReaderSettings reader;
    reader.maxBodyBytes = settings_.maxBodyBytes;
    reader.headerTimeoutSeconds = settings_.headerTimeoutSeconds;
    reader.bodyTimeoutSeconds = settings_.readTimeoutSeconds;
    reader.idleTimeoutSeconds = settings_.keepAliveSeconds;
    reader.maxConnections = settings_.maxConnections;
    reader.workers = settings_.threads;
    reader.backlog = settings_.backlog;
    reader_ = std::make_unique<ConnectionReader>(
        reader,
        [this](const std::string& request, const Peer& peer, std::string& reply) {
            return http_->process(request, peer, reply);
        },
        log_);
    flusher_ = std::thread([this] { flushActivityUntilStopped(); });
}

GameServer::~GameServer() {
    stop();
    {
        std::lock_guard lock(flushMutex_);
        flushStopping_ = true;
    }
    flushWake_.notify_all();
    if (flusher_.joinable()) flusher_.join();
    try {
        activity_->flush(*store_);
    } catch (const std::exception& e) {
        log_(std::string("[GameServer] the live view's last counts were not written: ") + e.what());
    }
}

// The counts of the live view reach the database every few seconds, in one transaction each time.
void GameServer::flushActivityUntilStopped() {
    std::unique_lock lock(flushMutex_);
    while (!flushWake_.wait_for(lock, std::chrono::seconds(2), [this] { return flushStopping_; })) {
        lock.unlock();
        try {
            activity_->flush(*store_);
        } catch (const std::exception&) {
            // Kept by the log and written at the next round; a database away for good shows in the requests.
        }
        lock.lock();
    }
}

std::unique_ptr<GameStore> GameServer::openStore(const ServerSettings& settings, const ServerConfig& config) {
    const std::string& database = settings.database.empty() ? config.database : settings.database;
    if (PostgresStore::isAddress(database))
        return std::make_unique<PostgresStore>(database, settings.busyTimeoutMs);
    if (!database.empty()) {
        throw std::runtime_error(
            "[GameServer] the database address must start with postgresql:// (or be left out for the "
            "SQLite file in the data folder)");
    }
    if (settings.dataDir.empty())
        throw std::runtime_error("[GameServer] no data folder: pass --data, or --db for PostgreSQL");
    std::error_code ec;
    fs::create_directories(settings.dataDir, ec);
    if (ec) {
        throw std::runtime_error("[GameServer] cannot create the data folder " + settings.dataDir.string() +
                                 ": " + ec.message());
    }
    return std::make_unique<SqliteStore>((settings.dataDir / kDatabaseFile).string(), settings.busyTimeoutMs);
}

std::string GameServer::storeName() const {
    const std::string& database = settings_.database.empty() ? config_.database : settings_.database;
    if (database.empty()) return "data " + settings_.dataDir.string();
    // postgresql://user:password@host:port/name?options: keep what follows the credentials, up to "?".
    std::string shown = database.substr(database.find("//") + 2);
    if (auto at = shown.rfind('@'); at != std::string::npos) shown = shown.substr(at + 1);
    return "PostgreSQL " + shown.substr(0, shown.find('?'));
}

bool GameServer::bind(std::string& error) {
    if (reader_->listen(settings_.bindAddress, settings_.port, error)) {
        port_ = reader_->port();
        return true;
    }
    error = "[GameServer] " + error;
    return false;
}

void GameServer::run() {
    reader_->run();
}

void GameServer::stop() {
    if (reader_) reader_->stop();
}

int64_t GameServer::today(int64_t now) const {
    int64_t local = now + int64_t{config_.dayOffsetMinutes} * 60;
    return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

void GameServer::logRequest(const httplib::Request& req, const httplib::Response& res) {
    if (!settings_.logRequests) return;
    // Only the path: a query or body may carry a token or key.
    auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tlsStart).count();
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(2);
    line << "[GameServer] " << req.remote_addr << ' ' << printable(req.method, 10) << ' '
         << printable(req.path, 160) << ' ' << res.status << ' ' << res.body.size() << "B " << elapsed
         << "ms";
    if (!tlsNote.empty()) line << " (" << tlsNote << ')';
    log_(line.str());
}

bool GameServer::authorised(const ScriptRequest& r, Access access, int64_t& userId) const {
    if (access == Access::Anyone) return true;
    if (access == Access::Admin) return Secrets::equal(r.params.get(kAdminKey), config_.adminKey);
    return SessionCheck(*store_, config_.sessionDays).check(r, userId);
}

std::string GameServer::sourceAddress(const httplib::Request& req) const {
    if (settings_.behindFront && isLoopback(req.remote_addr) && req.has_header("X-Real-IP"))
        return printable(req.get_header_value("X-Real-IP"), 64);
    return req.remote_addr;
}

void GameServer::refuse(httplib::Response& res, const RateLimiter::Verdict& verdict,
                        const std::string& source, const std::string& why, const char* kind) {
    activity_->count(kind, clock_.nowSeconds());
    // One line per source and window: a flood must not become a flood of log lines.
    if (verdict.firstRefusal)
        log_("[GameServer] " + source + ": " + why + "; refusing until the limit's window ends (" +
             std::to_string(verdict.retryAfter) + " s), further refusals are not logged");
    tlsNote = "refused: " + why;
    res.status = 429;
    res.set_header("Retry-After", std::to_string(std::max<int64_t>(1, verdict.retryAfter)));
    res.set_content("too many requests: " + why + "; try again later\n", "text/plain");
}

// Account creations per device and per source address, requests per account.
bool GameServer::withinLimits(const httplib::Request& req, const ScriptRequest& r, httplib::Response& res) {
    if (r.userId != 0) {
        auto verdict = requestsPerAccount_->hit(std::to_string(r.userId), r.now);
        if (!verdict.allowed) {
            refuse(res, verdict, "user " + std::to_string(r.userId),
                   "over " + std::to_string(requestsPerAccount_->limit()) + " requests per minute",
                   ActivityLog::kLimitAccountRequests);
            return false;
        }
    }
    if (!req.path.ends_with(std::string("/") + protocol::kKeychainCreate)) return true;
    const std::string source = sourceAddress(req);
    auto byAddress = createsPerAddress_->hit(source, r.now);
    if (!byAddress.allowed) {
        refuse(res, byAddress, source,
               "over " + std::to_string(createsPerAddress_->limit()) + " account creations per hour",
               ActivityLog::kLimitAddressCreations);
        return false;
    }
    return true;
}

void GameServer::handleScript(const httplib::Request& req, const std::string& body, httplib::Response& res,
                              Access access, const Script& script) {
    try {
        FormParams params;
        std::string error;
        if (!FormParams::parse(body, params, error)) throw RequestError(400, error);
        const int64_t now = clock_.nowSeconds();
        ScriptRequest r{params, 0, now, today(now), tlsNote};
        int64_t userId = 0;
        if (!authorised(r, access, userId)) {
            if (access == Access::Admin) throw RequestError(403, "wrong admin key");
            activity_->count(ActivityLog::kRefusedSession, now);
            // The game drops any reply holding an itoken element as "invalid user".
            tlsNote = "refused: no valid session for user " + std::to_string(userId);
            XmlReply reply;
            reply.add(field::kInvalidToken, 1);
            res.set_content(reply.str(), kXml);
            return;
        }
        ScriptRequest authorisedRequest{params, userId, now, r.today, tlsNote, activity_.get()};
        if (!withinLimits(req, authorisedRequest, res)) return;
        if (userId != 0 && tlsNote.empty()) tlsNote = "user " + std::to_string(userId);
        if (userId != 0) activity_->seen(userId, now, r.today);
        res.set_content(script(authorisedRequest).str(), kXml);
    } catch (const LimitRefusal& e) {
        refuse(res, {false, e.firstRefusal(), e.retryAfter()}, sourceAddress(req), e.what(),
               ActivityLog::kLimitDeviceCreations);
    } catch (const RequestError& e) {
        activity_->count(e.status() == 403 ? ActivityLog::kRefusedAdminKey : ActivityLog::kRefusedMalformed,
                         clock_.nowSeconds());
        tlsNote = e.what();
        res.status = e.status();
        res.set_content(std::string("bad request: ") + e.what() + "\n", "text/plain");
    } catch (const StoreBusy& e) {
        // Busy, not broken: the game treats any answer but 200 as a failed request and carries on.
        log_(e.what());
        activity_->count(ActivityLog::kBusy, clock_.nowSeconds());
        tlsNote = "storage busy";
        res.status = 503;
        res.set_header("Retry-After", "1");
        res.set_content("busy: try again in a moment\n", "text/plain");
    } catch (const StoreError& e) {
        log_(e.what());
        tlsNote = "storage failed";
        res.status = 500;
        res.set_content("storage failed\n", "text/plain");
    }
}

void GameServer::addScript(const std::string& path, Access access, Script script) {
    // Read through a content reader: the library's own reading of form bodies stops at 8 KiB, below
    // the documented limit (maxBodyBytes still applies).
    http_->Post(
        path, [this, access, script = std::move(script)](const httplib::Request& req, httplib::Response& res,
                                                         const httplib::ContentReader& reader) {
            std::string body;
            reader([&](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            handleScript(req, body, res, access, script);
        });
}

void GameServer::serveFile(httplib::Response& res, const std::optional<fs::path>& file, const char* type) {
    std::optional<std::string> data = file ? readWhole(*file) : std::nullopt;
    if (!data) {
        res.status = 404;
        return;
    }
    res.set_content(std::move(*data), type ? type : contentTypeFor(*file));
}

void GameServer::addRoutes() {
    const std::string game = kGameBase;
    auto bindGame = [this](XmlReply (GameScripts::*fn)(const ScriptRequest&)) {
        return [this, fn](const ScriptRequest& r) { return (game_.get()->*fn)(r); };
    };
    auto bindMarketing = [this](XmlReply (MarketingScripts::*fn)(const ScriptRequest&)) {
        return [this, fn](const ScriptRequest& r) { return (marketing_.get()->*fn)(r); };
    };

    addScript(game + protocol::kPing, Access::Anyone, bindGame(&GameScripts::ping));
    addScript(game + protocol::kResVersion, Access::Anyone, bindGame(&GameScripts::resVersion));
    addScript(game + protocol::kDataFromServer, Access::Anyone, bindGame(&GameScripts::dataFromServer));
    addScript(game + protocol::kAndroidDeviceInfo, Access::Anyone, bindGame(&GameScripts::androidDeviceInfo));
    addScript(game + protocol::kDailyReward, Access::Player, bindGame(&GameScripts::dailyReward));
    addScript(game + protocol::kDailyRewardGet, Access::Player, bindGame(&GameScripts::dailyRewardGet));
    addScript(game + protocol::kExitGame, Access::Player, bindGame(&GameScripts::exitGame));
    addScript(game + protocol::kRecordExitTime, Access::Player, bindGame(&GameScripts::exitGame));
    addScript(game + protocol::kSuggestionCommit, Access::Player, bindGame(&GameScripts::suggestionCommit));
    addScript(game + protocol::kSuggestionQuery, Access::Player, bindGame(&GameScripts::suggestionQuery));
    addScript(game + protocol::kRewardKeyGive, Access::Player, bindGame(&GameScripts::rewardKeyGive));
    addScript(game + protocol::kRewardKeyGet, Access::Player, bindGame(&GameScripts::rewardKeyGet));
    addScript(game + protocol::kRewardKeyGiverGet, Access::Player, bindGame(&GameScripts::rewardKeyGiverGet));
    addScript(game + protocol::kRewardKeyGiverGetCheck, Access::Player,
              bindGame(&GameScripts::rewardKeyGiverGetCheck));
    addScript(game + protocol::kSendPushToken, Access::Player, bindGame(&GameScripts::sendPushToken));
    addScript(game + protocol::kActivateGame, Access::Player, bindGame(&GameScripts::activateGame));
    addScript(game + protocol::kQueryActivateGame, Access::Player, bindGame(&GameScripts::queryActivateGame));
    addScript(game + protocol::kAchievementList, Access::Player, bindGame(&GameScripts::achievementList));
    addScript(game + protocol::kAchievementClaim, Access::Player, bindGame(&GameScripts::achievementClaim));
    addScript(game + protocol::kBattleReport, Access::Player, bindGame(&GameScripts::battleReport));
    addScript(game + protocol::kDailyBoard, Access::Player, bindGame(&GameScripts::dailyBoard));

    const std::string marketing = kMarketingBase;
    addScript(marketing + protocol::kKeychainCreate, Access::Anyone,
              bindMarketing(&MarketingScripts::keychainCreate));
    addScript(marketing + protocol::kKeychainLogin, Access::Anyone,
              bindMarketing(&MarketingScripts::keychainLogin));
    addScript(marketing + protocol::kQueryAppsInfo, Access::Anyone,
              bindMarketing(&MarketingScripts::queryAppsInfo));
    addScript(marketing + protocol::kInnerAdShowLog, Access::Anyone,
              bindMarketing(&MarketingScripts::innerAdShowLog));
    addScript(marketing + protocol::kInnerAdClickLog, Access::Anyone,
              bindMarketing(&MarketingScripts::innerAdClickLog));
    addScript(marketing + protocol::kInnerAdActiveReward, Access::Anyone,
              bindMarketing(&MarketingScripts::innerAdActiveReward));
    addScript(marketing + protocol::kInnerAdActive, Access::Anyone,
              bindMarketing(&MarketingScripts::innerAdActive));
    std::vector<std::string> channelScripts{protocol::kGetChannel};
    channelScripts.insert(channelScripts.end(), std::begin(protocol::kChannelScripts),
                          std::end(protocol::kChannelScripts));
    for (const std::string& script : channelScripts) {
        // "zombie/zombie_active_android_pushi.php" answers for "zombie_active_android_pushi".
        std::string key = script.substr(script.find('/') + 1);
        key.resize(key.size() - std::string_view(".php").size());
        addScript(marketing + script, Access::Anyone,
                  [this, key](const ScriptRequest& r) { return marketing_->channel(r, key); });
    }
    addAdminScripts();

    // File base: the announcement and the server list, read at every request so they can be edited live.
    // The game asks with GET but builds its standard body anyway, so a POST reaches the same files.
    for (const char* name : {protocol::kAnnounce, protocol::kServerList}) {
        auto serve = [this, name](const httplib::Request&, httplib::Response& res) {
            auto file =
                settings_.contentDir.empty() ? std::nullopt : SafePath::resolve(settings_.contentDir, name);
            serveFile(res, file, kXml);
        };
        http_->Get(std::string(kFileBase) + name, serve);
        http_->Post(std::string(kFileBase) + name, serve);
    }
    // Update base: the generated list, and only the files it names.
    http_->Get(kUpdateBase + protocol::kUpdateFileList,
               [this](const httplib::Request&, httplib::Response& res) {
                   res.set_content(catalog_->listText(), "text/plain; charset=utf-8");
               });
    http_->Get(
        std::string(kUpdateBase) + "(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            auto listed = SafePath::isSafeRelative(name) ? catalog_->file(name) : std::nullopt;
            auto file = listed ? SafePath::resolve(settings_.contentDir / "update", name) : std::nullopt;
            if (!file) tlsNote = "not in the file list";
            serveFile(res, file, "application/octet-stream");
        });
    // Inner-ad icons.
    http_->Get(std::string("/") + protocol::kMarketingImageBase + "(.+)", [this](const httplib::Request& req,
                                                                                 httplib::Response& res) {
        const std::string name = req.matches[1];
        auto file = settings_.contentDir.empty() ? std::nullopt
                                                 : SafePath::resolve(settings_.contentDir / "image", name);
        if (!file) tlsNote = "no such icon";
        serveFile(res, file, nullptr);
    });
}

void GameServer::addAdminScripts() {
    if (config_.adminKey.empty()) return;  // no key configured: the admin scripts do not exist
    const std::string admin = "/admin/";
    addScript(admin + "login_test.php", Access::Admin, [this](const ScriptRequest& r) {
        int ret = static_cast<int>(r.integer(field::kRet, INT32_MIN, INT32_MAX));
        int count = static_cast<int>(r.integerOr("count", 0, 0, INT32_MAX));
        loginTest_.set(ret, count);
        r.note = "login test answer set to " + std::to_string(ret);
        XmlReply reply;
        reply.add(field::kRet, 0);
        return reply;
    });
    addScript(admin + "suggestions.php", Access::Admin, [this](const ScriptRequest& r) {
        auto list = store_->unansweredSuggestions(static_cast<int>(r.integerOr("limit", 100, 1, 1000)));
        XmlReply reply;
        reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            reply.open(field::kDataPrefix + std::to_string(i));
            reply.add(kAdminId, list[i].id)
                .add(field::kUserId, list[i].userId)
                .add(field::kSuggestion, list[i].text);
            reply.close();
        }
        return reply;
    });
    addScript(admin + "referral_reward.php", Access::Admin,
              [this](const ScriptRequest& r) { return game_->adminReferralReward(r); });
    addScript(admin + "suggestion_reply.php", Access::Admin, [this](const ScriptRequest& r) {
        int64_t id = r.integer(kAdminId, 1, INT64_MAX);
        bool done =
            store_->replyToSuggestion(id, r.text(kAdminReply, GameScripts::kMaxSuggestionBytes), r.now);
        XmlReply reply;
        reply.add(field::kRet, done ? 0 : 1);
        return reply;
    });
    livePages_ =
        std::make_unique<LivePages>(*live_, *store_, *activity_, clock_, config_.adminKey, settings_.webDir);
    livePages_->addRoutes(*http_);
}

}  // namespace zombies::server
