#include "net/ClientNet.h"

#include "ZombiesConfig.h"
#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/WorldPacket.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAd_Active.h"
#include "net/NetSettings.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameStorageManager.h"

// Seconds added up by updateOnlineTime. reset clears this value but leaves the threshold below as
// it is.
float gfOnlineTime = 0.0f;
float gfActivateGameTime = 180.0f;

namespace {

constexpr const char* kModule = "Client";

void sendPacket(WorldPacket& packet) {
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

}  // namespace

namespace {
struct Installed {
    ClientNet* client = nullptr;
};
engine::ScopedSlot<Installed> installedClient;
}  // namespace

ClientNet* ClientNet::getInstance() {
    if (ClientNet* owned = installedClient.get().client) return owned;
    // Never destroyed: replies and layers that leave at process exit may still reach it.
    static engine::ScopedSlot<ClientNet*> networkOnly;
    return &networkOnly.instance([] { return new ClientNet(); });
}

void ClientNet::install(ClientNet* owned) {
    installedClient.get().client = owned;
}

GameStorageManager* ClientNet::storage() const {
    return storage_ ? storage_ : GameStorageManager::getInstance();
}

std::string ClientNet::userId() {
    return std::to_string(PHPKeychainMgr::getInstance()->getUserId());
}

void ClientNet::setServerAddress(const std::string& url) {
    NetSettings::setServerAddress(url);
    // The address is read back from NetSettings, so the three managers get the form kept there and
    // not the raw argument.
    PHPProtocolMgr::getInstance()->setServerRoot(NetSettings::getServerAddress());
    PHPKeychainMgr::getInstance()->setServerRoot(NetSettings::getServerAddress());
    InnerAd_Active::getInstance()->setServerRoot(NetSettings::getServerAddress());
}

void ClientNet::installDeviceInfoHandler() {
    PlatformUtility::setDeviceInfoHandler([](const AndroidDeviceInfo& info) {
        // Without a usable network (the desktop's --offline) nothing is sent.
        if (PlatformUtility::IsNetUseable()) PHPProtocolMgr::getInstance()->RequireAndroidDeviceInfo(info);
    });
}

void ClientNet::checkNetwork() {
    LoginGates& gates = LoginGates::get();
    gates.netUsable = PlatformUtility::IsNetUseable();
    if (gates.netUsable) PHPProtocolMgr::getInstance()->RequireAnnounces();
}

void ClientNet::startLoadingNetStep() {
    LoginGates& gates = LoginGates::get();
    if (!gates.netUsable) {
        gates.resCheckDone = true;
        gates.loginDone = true;
        return;
    }
    PHPProtocolMgr::getInstance()->RequireResVersion();
    PHPProtocolMgr::getInstance()->RequireDataFromServer();
    GetInnerAdInfo();
}

// With login true the stored keychain account is used to log in; otherwise a new account is
// requested from the device ids and the channel.
void ClientNet::LoginServer(bool login) {
    const std::string account = PlatformUtility::GetKeychain();
    const std::string ifa = PlatformUtility::GetDeviceIfa();
    const std::string mac = PlatformUtility::GetDeviceMacAddress();
    auto* keychain = PHPKeychainMgr::getInstance();
    if (login) {
        keychain->RequireKeychainLogin(account, ifa, mac);
    } else {
        engine::log(engine::LogLevel::Info, kModule, "RequireKeychainCreate, ifa:%s, mac:%s, channel:%d",
                    ifa.c_str(), mac.c_str(), keychain->getChannel());
        keychain->RequireKeychainCreate(ifa, mac, keychain->getChannel());
    }
}

void ClientNet::LoginServerBack(bool ok) {
    LoginGates::get().loginDone = true;
    if (!ok) return;
    WorldPacket account(TalkingDataThread::OpInitAccount);
    account << PHPKeychainMgr::getInstance()->getUserName();
    sendPacket(account);
    WorldPacket type(TalkingDataThread::OpSetAccountType);
    type << int32_t(0);
    sendPacket(type);
    WorldPacket level(TalkingDataThread::OpSetLevel);
    level << static_cast<int32_t>(storage()->getGlobalCurPlayerLevel());
    sendPacket(level);

    const std::string ifa = PlatformUtility::GetDeviceIfa();
    const std::string mac = PlatformUtility::GetDeviceMacAddress();
    auto* protocol = PHPProtocolMgr::getInstance();
    protocol->RequireDailyReward(userId(), ifa, mac);
    protocol->RequireRewardKeyGive(userId());
    sendPushToken(LoginGates::get().pushToken);
    protocol->RequireQueryActivateGame(userId(), ifa, mac);
    sendBattleReports();
    // The account keeps what was reached: reported now and whenever something new is reached.
    AchievementRules& achievements = storage()->getAchievements();
    protocol->RequireAchievementList(userId(), achievements.reachedList());
    achievements.setReachedListener(AchievementRules::kReportListener, [this](const AchievementInfo&) {
        PHPProtocolMgr::getInstance()->RequireAchievementList(userId(),
                                                              storage()->getAchievements().reachedList());
    });
}

void ClientNet::NeedDownloadRes(bool need) {
    if (SceneFlow::get().sceneState != SceneTagLoadRes) {
        engine::log(engine::LogLevel::Info, kModule, "resource check answered after loading; ignored");
        return;
    }
    if (need && hooks.showDownloadLayer && hooks.showDownloadLayer()) return;
    if (need) {
        engine::log(
            engine::LogLevel::Warn, kModule,
            "resources must be updated but no download layer could be shown; starting without the update");
    }
    LoginGates::get().resCheckDone = true;
}

void ClientNet::TalkingDataOnStart(const std::string& channel) {
    // The hook replaces the normal start altogether: when it is set, the thread is not started
    // here.
    if (hooks.analyticsStart) {
        hooks.analyticsStart(channel);
        return;
    }
    TalkingDataThread::getInstance()->start(zombies::config::kAnalyticsKey, channel.c_str());
}

void ClientNet::recordExitTime() {
    PHPProtocolMgr::getInstance()->RecordExitTime(userId());
}

void ClientNet::requestActivateGame() {
    PHPProtocolMgr::getInstance()->RequireActivateGame(userId(), PlatformUtility::GetDeviceIfa(),
                                                       PlatformUtility::GetDeviceMacAddress());
}

void ClientNet::GetInnerAdInfo() {
    PHPKeychainMgr::getInstance()->RequireIAQueryApps("3", PlatformUtility::GetDeviceIfa(),
                                                      PlatformUtility::GetDeviceMacAddress());
}

void ClientNet::GetInnerAdReward() {
    PHPKeychainMgr::getInstance()->RequireIAActiveReward(PlatformUtility::GetDeviceIfa(),
                                                         PlatformUtility::GetKeychain());
}

void ClientNet::queryPlayerSuggestion() {
    PHPProtocolMgr::getInstance()->RequireQueryFeedBack(userId());
}

void ClientNet::commitPlayerSuggestion(const std::string& text) {
    PHPProtocolMgr::getInstance()->RequireCommitFeedBack(userId(), text);
}

void ClientNet::queryPlayerSuggestionBack() {
    if (hooks.queryPlayerSuggestionBack) hooks.queryPlayerSuggestionBack();
}

void ClientNet::commitPlayerSuggestionBack() {
    if (hooks.commitPlayerSuggestionBack) hooks.commitPlayerSuggestionBack();
}

void ClientNet::sendPushToken(const std::string& token) {
    PHPProtocolMgr::getInstance()->SendPushToken(userId(), token);
}

void ClientNet::sendBattleReports() {
    battleReports_.send(*storage(), userId(), LoginGates::get().netUsable);
}

void ClientNet::battleReportAnswered(const std::string& id, int ret) {
    battleReports_.answered(*storage(), id, ret, userId());
}

void ClientNet::battleReportFailed() {
    battleReports_.failed();
}

void ClientNet::updateOnlineTime(float dt) {
    gfOnlineTime += dt;
    LoginGates& gates = LoginGates::get();
    if (gfOnlineTime >= gfActivateGameTime && !gates.activationReported) {
        gates.activationReported = true;
        requestActivateGame();
    }
}

void ClientNet::reset() {
    hooks = ClientNetHooks();
    storage_ = nullptr;
    battleReports_.reset();
    gfOnlineTime = 0.0f;
}
