// The game client's reply handlers: the first byte picks the message (of the protocol or the
// keychain manager), the rest is the reply body as the transport hands it over. The handlers read
// the reply into the account, rewards, update state and save record of a client kept in a scratch
// folder; follow-up requests go to a closed local port.

#include <iterator>
#include <memory>

#include "FuzzSupport.h"
#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "data/GameStringManager.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "net/ClientNet.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "platform/common/HostBridge.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameStorageManager.h"
#include "support/GameSingletons.h"

namespace {

struct Client {
    std::filesystem::path root;
    std::unique_ptr<GameStorageManager> storage;
};

Client& client() {
    static Client c;
    return c;
}

// Every input starts as a new start of the game would: the singletons' state put back (the texts
// and search paths kept), a running scene, and the managers pointed at the closed port.
void resetClient() {
    testsupport::resetGameSingletons(testsupport::Keep::Content);
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->mainLoop(engine::Director::FIXED_STEP);
    PHPProtocolMgr::getInstance()->setServerRoot("http://127.0.0.1:1/");
    PHPKeychainMgr::getInstance()->setServerRoot("http://127.0.0.1:1/");
    ClientNet* net = ClientNet::getInstance();
    net->setStorage(client().storage.get());
    SceneFlow::get().sceneState = ClientNet::SceneTagLoadRes;
    LoginGates::get().netUsable = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    Client& c = client();
    c.root = fuzzsupport::scratchFolder("NetRepliesFuzzer");
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({ZOMBIES_SOURCE_DIR "/assets"});
    GameStringManager::getInstance()->init();
    files->setWritablePath((c.root / "writable").string() + "/");
    PlatformUtility::setHostBridge(std::make_unique<HostBridge>());
    c.storage = std::make_unique<GameStorageManager>();
    c.storage->setSaveFolder((c.root / "writable").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const uint32_t kProtocol[] = {
        PHPProtocolMgr::MsgServerList,         PHPProtocolMgr::MsgAnnounces,
        PHPProtocolMgr::MsgDailyReward,        PHPProtocolMgr::MsgDailyRewardGet,
        PHPProtocolMgr::MsgExitGame,           PHPProtocolMgr::MsgResVersion,
        PHPProtocolMgr::MsgCommitFeedBack,     PHPProtocolMgr::MsgQueryFeedBack,
        PHPProtocolMgr::MsgRewardKeyGive,      PHPProtocolMgr::MsgRewardKeyGet,
        PHPProtocolMgr::MsgRewardKeyGiverGet,  PHPProtocolMgr::MsgSendPushToken,
        PHPProtocolMgr::MsgRecordExitTime,     PHPProtocolMgr::MsgDataFromServer,
        PHPProtocolMgr::MsgCheckRewardGiveGet, PHPProtocolMgr::MsgActivateGame,
        PHPProtocolMgr::MsgQueryActivateGame,  PHPProtocolMgr::MsgAndroidDeviceInfo,
        PHPProtocolMgr::MsgAchievementList,    PHPProtocolMgr::MsgAchievementClaim,
    };
    constexpr uint32_t kKeychainMessages = 14;
    constexpr size_t kProtocolCount = std::size(kProtocol);

    resetClient();
    const std::string body = fuzzsupport::text(data + 1, size - 1);
    const size_t pick = data[0] % (kProtocolCount + kKeychainMessages);
    if (pick < kProtocolCount)
        PHPProtocolMgr::getInstance()->OnResponse(kProtocol[pick], body);
    else
        PHPKeychainMgr::getInstance()->OnResponse(static_cast<uint32_t>(pick - kProtocolCount), body);
    engine::Director::getInstance()->mainLoop(engine::Director::FIXED_STEP);
    // Follow-up requests are not waited for: dropping the client ends them, so they never pile up.
    engine::HttpClient::destroyInstance();
    fuzzsupport::drainPool();
    return 0;
}
