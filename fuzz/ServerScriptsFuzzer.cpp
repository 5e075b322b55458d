// The game server's scripts on decoded requests: the first byte picks the script, the rest is its
// form body. Each runs against an in-memory store holding two players; a script either refuses the
// request (400) or answers with a reply the game can parse.

#include <tinyxml2.h>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "FormParams.h"
#include "GameScripts.h"
#include "LoginTestSwitch.h"
#include "MarketingScripts.h"
#include "RequestError.h"
#include "ScriptRequest.h"
#include "ServerConfig.h"
#include "SqliteStore.h"
#include "StoreError.h"
#include "XmlReply.h"

using namespace zombies::server;

namespace {

// One Server is built on the first non-failing call and lives for the whole process, so whatever a
// script writes to the store is still there for later inputs. Each input chooses a script and a
// player, decodes the form parameters, and ends early if they don't decode. The script then runs
// at a fixed time, and its reply must parse as XML. A RequestError in the 4xx range counts as a
// refusal; an exception of another type is not caught here and ends the run.
constexpr int64_t kNow = 1'800'000'000;

struct Server {
    SqliteStore store{":memory:"};
    ServerConfig config;
    LoginTestSwitch loginTest;
    RateLimiter createsPerDevice{0, 3600};  // off: every input may create accounts
    std::unique_ptr<GameScripts> game;
    std::unique_ptr<MarketingScripts> marketing;
    std::vector<std::function<XmlReply(const ScriptRequest&)>> scripts;

    Server() {
        config.rewardTable = {{1, 100, 1}, {2, 50, 0}, {3, 0, 5}};
        config.exchangeCodes = {{"WELCOME", 1, 0}};
        config.channels["get_channel"] = ChannelInfo{};
        config.innerAds = {InnerAdApp{}};
        config.resVersion = "1.0.0";
        for (const char* device : {"device-one", "device-two"}) {
            DeviceIds ids;
            ids.ifa = device;
            store.createAccount(ids, 0, kNow, [device] { return std::string("player-") + device; });
        }
        game = std::make_unique<GameScripts>(store, config,
                                             std::filesystem::temp_directory_path() / "no-update");
        marketing = std::make_unique<MarketingScripts>(store, config, loginTest, createsPerDevice);
        GameScripts* g = game.get();
        MarketingScripts* m = marketing.get();
        for (auto fn :
             {&GameScripts::ping, &GameScripts::dailyReward, &GameScripts::dailyRewardGet,
              &GameScripts::exitGame, &GameScripts::resVersion, &GameScripts::suggestionCommit,
              &GameScripts::suggestionQuery, &GameScripts::rewardKeyGive, &GameScripts::rewardKeyGet,
              &GameScripts::rewardKeyGiverGet, &GameScripts::rewardKeyGiverGetCheck,
              &GameScripts::sendPushToken, &GameScripts::dataFromServer, &GameScripts::activateGame,
              &GameScripts::queryActivateGame, &GameScripts::androidDeviceInfo, &GameScripts::battleReport,
              &GameScripts::achievementList, &GameScripts::achievementClaim})
            scripts.push_back([g, fn](const ScriptRequest& r) { return (g->*fn)(r); });
        for (auto fn : {&MarketingScripts::keychainCreate, &MarketingScripts::keychainLogin,
                        &MarketingScripts::queryAppsInfo, &MarketingScripts::innerAdShowLog,
                        &MarketingScripts::innerAdClickLog, &MarketingScripts::innerAdActiveReward,
                        &MarketingScripts::innerAdActive})
            scripts.push_back([m, fn](const ScriptRequest& r) { return (m->*fn)(r); });
        scripts.push_back([m](const ScriptRequest& r) { return m->channel(r, "get_channel"); });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    if (size == 0) return 0;
    const auto& script = server.scripts[data[0] % server.scripts.size()];
    // The top bit chooses the player: byte 3 runs entry 3 as user 1, while byte 131 runs entry 131
    // % 24 = 11 as user 2. Either half of the byte range is wider than the table, so both players
    // reach every script.
    const int64_t userId = 1 + (data[0] >> 7);
    FormParams params;
    std::string error;
    if (!FormParams::parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), params,
                           error))
        return 0;
    std::string note;
    // The day number is whole days since the epoch, here 1800000000 / 86400 = 20833, and stays in
    // step with kNow.
    const ScriptRequest request{params, userId, kNow, kNow / 86400, note};
    try {
        const std::string xml = script(request).str();
        tinyxml2::XMLDocument doc;
        if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) __builtin_trap();
    } catch (const RequestError& e) {
        if (e.status() < 400 || e.status() > 499) __builtin_trap();  // bad input is the caller's fault
    }
    return 0;
}
