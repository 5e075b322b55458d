#include "net/PHPKeychainMgr.h"

#include "app/LoginGates.h"
#include "app/WorldPacket.h"
#include "engine/core/Log.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdManager.h"
#include "net/InnerAd_Active.h"
#include "net/NetSettings.h"
#include "net/PHPProtocolMgr.h"
#include "net/ReplyDocument.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "protocol/ServerProtocol.h"

namespace {

constexpr const char* kModule = "PHPKeychainMgr";

void sendAnalyticsText(int opcode, const char* text) {
    WorldPacket packet(opcode);
    packet << text;
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

}  // namespace

PHPKeychainMgr* PHPKeychainMgr::getInstance() {
    static PHPKeychainMgr* instance = new PHPKeychainMgr();  // lives until process exit
    return instance;
}

void PHPKeychainMgr::add(uint32_t id, const char* file,
                         void (PHPKeychainMgr::*response)(const phpMsgInfo&, const std::string&),
                         void (PHPKeychainMgr::*failure)(const phpMsgInfo&, const std::string&)) {
    registerMemberMessage(this, id, file, response, failure);
}

PHPKeychainMgr::PHPKeychainMgr() {
    setServerRoot(NetSettings::getServerAddress());
    add(MsgKeychainCreate, protocol::kKeychainCreate, &PHPKeychainMgr::ResponseKeychainCreate,
        &PHPKeychainMgr::ResponseKeychainFailed);
    add(MsgKeychainLogin, protocol::kKeychainLogin, &PHPKeychainMgr::ResponseKeychainLogin,
        &PHPKeychainMgr::ResponseKeychainFailed);
    add(MsgGetChannel, protocol::kGetChannel, &PHPKeychainMgr::ResponseGetChannel,
        &PHPKeychainMgr::ResponseChannelFailed);
    for (uint32_t i = 0; i < 6; ++i) {
        add(MsgActiveWin32Default + i, protocol::kChannelScripts[i], &PHPKeychainMgr::ResponseGetChannel,
            &PHPKeychainMgr::ResponseChannelFailed);
    }
    add(MsgIAQueryApps, protocol::kQueryAppsInfo, &PHPKeychainMgr::ResponseIAQueryApps);
    add(MsgIAShow, protocol::kInnerAdShowLog, nullptr);
    add(MsgIAClick, protocol::kInnerAdClickLog, nullptr);
    add(MsgIAActiveReward, protocol::kInnerAdActiveReward, &PHPKeychainMgr::ResponseIAActiveReward);
    add(MsgIAActive, protocol::kInnerAdActive, nullptr);
}

void PHPKeychainMgr::setServerRoot(const std::string& root) {
    const std::string base = NetSettings::normalise(root);
    setGameBase(base.empty() ? base : base + kMarketingPath);
}

void PHPKeychainMgr::resetAccount() {
    userId_ = 0;
    channel_ = 0;
    userName_.clear();
    createsSent_ = 0;
    setToken({});
    PHPProtocolMgr::getInstance()->setToken({});
    InnerAd_Active::getInstance()->setToken({});
}

// ---- requests -----------------------------------------------------------------------------------

void PHPKeychainMgr::RequireKeychainCreate(const std::string& ifa, const std::string& mac, int channel) {
    ++createsSent_;
    GameRequest(MsgKeychainCreate, {{"channel", std::to_string(channel)}, {"ifa", ifa}, {"mac", mac}});
}

void PHPKeychainMgr::RequireKeychainLogin(const std::string& username, const std::string& ifa,
                                          const std::string& mac) {
    GameRequest(MsgKeychainLogin, {{"ifa", ifa}, {"mac", mac}, {"username", username}});
}

void PHPKeychainMgr::RequireGetChannel(const std::string& ifa, const std::string& mac) {
    GameRequest(MsgGetChannel, {{"ifa", ifa}, {"mac", mac}});
}

void PHPKeychainMgr::RequireIAQueryApps(const std::string& ourAppsEntry, const std::string& idfa,
                                        const std::string& mac) {
    GameRequest(MsgIAQueryApps, {{"idfa", idfa}, {"mac", mac}, {"our_apps_entry", ourAppsEntry}});
}

void PHPKeychainMgr::RequireIAShow(int appEntry, const std::string& idfa, const std::string& username) {
    GameRequest(MsgIAShow, {{"app_entry", std::to_string(appEntry)}, {"idfa", idfa}, {"username", username}});
}

void PHPKeychainMgr::RequireIAClick(int appEntry, const std::string& idfa, const std::string& username) {
    GameRequest(MsgIAClick,
                {{"app_entry", std::to_string(appEntry)}, {"idfa", idfa}, {"username", username}});
}

void PHPKeychainMgr::RequireIAActiveReward(const std::string& idfa, const std::string& username) {
    GameRequest(MsgIAActiveReward, {{"idfa", idfa}, {"username", username}});
}

void PHPKeychainMgr::RequireActive(const std::string& idfa, int uid) {
    GameRequest(MsgIAActive, {{"idfa", idfa}, {"uid", std::to_string(uid)}});
}

// ---- replies ------------------------------------------------------------------------------------

void PHPKeychainMgr::ResponseGetChannel(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    channel_ = reply.number("channel_id");
    ClientNet::getInstance()->TalkingDataOnStart(reply.text("channel"));
    ClientNet::getInstance()->LoginServer(true);
}

void PHPKeychainMgr::ResponseChannelFailed(const phpMsgInfo&, const std::string&) {
    engine::log(engine::LogLevel::Warn, kModule, "channel request failed: no login in this run");
    LoginGates::get().loginDone = true;
}

void PHPKeychainMgr::ResponseKeychainFailed(const phpMsgInfo& info, const std::string&) {
    engine::log(engine::LogLevel::Warn, kModule, "%s failed: no login in this run", info.file);
    ClientNet::getInstance()->LoginServerBack(false);
}

void PHPKeychainMgr::ResponseKeychainLogin(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    const int ret = reply.number("ret");
    const int userId = reply.number("user_id");
    if (reply.has("username")) userName_ = reply.text("username");
    engine::log(engine::LogLevel::Info, kModule, "ret:%d,user_id:%d", ret, userId);
    auto* client = ClientNet::getInstance();
    switch (ret) {
        case 0:
        case -3:
            engine::log(engine::LogLevel::Info, kModule, "%s",
                        ret == 0 ? "login success" : "login warning : ifa or mac is not equal to the server");
            userId_ = userId;
            if (reply.has("token")) {
                const std::string token = reply.text("token");
                setToken(token);
                PHPProtocolMgr::getInstance()->setToken(token);
                InnerAd_Active::getInstance()->setToken(token);
            }
            client->LoginServerBack(true);
            break;
        case -2:
            engine::log(engine::LogLevel::Warn, kModule, "login error : keychain duplicate");
            client->LoginServerBack(false);
            break;
        case -1:
            engine::log(engine::LogLevel::Warn, kModule, "login error : keychain not exist in server");
            if (createsSent_ > 0) {
                engine::log(engine::LogLevel::Warn, kModule,
                            "the account just created is not found either: check the server's accounts");
                client->LoginServerBack(false);
            } else {
                client->LoginServer(false);
            }
            break;
        default:
            engine::log(engine::LogLevel::Warn, kModule, "login error : unknown ret");
            client->LoginServerBack(false);
            break;
    }
}

void PHPKeychainMgr::ResponseKeychainCreate(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    const int ret = reply.number("ret");
    const std::string name = (ret == 0 || ret == 1) ? reply.text("username") : std::string();
    if (name.empty()) {
        engine::log(engine::LogLevel::Warn, kModule, "keychain create failed (ret %d): no login in this run",
                    ret);
        ClientNet::getInstance()->LoginServerBack(false);
        return;
    }
    PlatformUtility::saveKeychain(name);
    ClientNet::getInstance()->LoginServer(true);
}

void PHPKeychainMgr::ResponseIAQueryApps(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* ads = InnerAdManager::getInstance();
    ads->clear();
    const int count = reply.groupCount("num", "data");
    for (int i = 0; i < count; ++i) {
        const std::string g = ReplyDocument::groupName("data", i);
        InnerAdInfo* info = InnerAdInfo::create();
        info->entry = reply.number(g, "entry");
        info->name = reply.text(g, "name");
        info->desc = reply.text(g, "desc");
        info->appLink = reply.text(g, "appLink");
        info->iconName = reply.text(g, "iconName");
        info->rewardCounts = reply.number(g, "rewardCounts");
        info->rewardName = reply.text(g, "rewardName");
        info->play_second = reply.has(g, "play_second") ? reply.number(g, "play_second") : 20;
        info->is_cpc = reply.number(g, "is_cpc");
        info->reward_type = reply.number(g, "reward_type");
        info->activated = reply.number(g, "is_active_entry");
        info->Request();
        ads->add(info);
    }
}

void PHPKeychainMgr::ResponseIAActiveReward(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* client = ClientNet::getInstance();
    const int count = reply.groupCount("num", "data");
    for (int i = 0; i < count; ++i) {
        const std::string g = ReplyDocument::groupName("data", i);
        if (reply.number(g, "is_reward") != 0) continue;
        const int entry = reply.number(g, "entry");
        InnerAdInfo* found = nullptr;
        for (const auto& info : InnerAdManager::getInstance()->getInnerAdInfos()) {
            if (info->entry == entry && !info->activated) {
                found = info.get();
                break;
            }
        }
        if (!found) continue;
        found->activated = 1;
        const auto [money, diamonds] = DataFromServerManager::getInstance()->GetRewardKeyEntry(
            static_cast<unsigned>(found->reward_type));
        if (client->hooks.playInnerAdReward) client->hooks.playInnerAdReward(money, diamonds);
        sendAnalyticsText(TalkingDataThread::OpMissionCompleted, "InnerAdActive");
    }
}
