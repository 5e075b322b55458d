#include "net/PHPKeychainMgr.h"

#include <climits>
#include <vector>

#include "app/LoginGates.h"
#include "app/WorldPacket.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdManager.h"
#include "net/InnerAd_Active.h"
#include "net/NetSettings.h"
#include "net/PHPProtocolMgr.h"
#include "net/ReplyCheck.h"
#include "net/ReplyDocument.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "protocol/ServerProtocol.h"

namespace {

constexpr const char* kModule = "PHPKeychainMgr";
constexpr int kAnyInt = INT_MAX;

namespace field = protocol::field;

void sendAnalyticsText(int opcode, const char* text) {
    WorldPacket packet(opcode);
    packet << text;
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

}  // namespace

namespace {
// Made on first use and kept until destroyInstance(); a request still in flight holds its own
// reference, so its reply is handled even after that.
engine::ScopedSlot<PHPKeychainMgr*> sharedKeychainSlot;
}  // namespace

PHPKeychainMgr* PHPKeychainMgr::getInstance() {
    PHPKeychainMgr*& shared = sharedKeychainSlot.get();
    if (shared == nullptr) shared = new PHPKeychainMgr();
    return shared;
}

void PHPKeychainMgr::destroyInstance() {
    PHPKeychainMgr*& shared = sharedKeychainSlot.get();
    if (shared != nullptr) shared->release();
    shared = nullptr;
}

void PHPKeychainMgr::add(uint32_t id, const char* file,
                         void (PHPKeychainMgr::*response)(const phpMsgInfo&, const std::string&),
                         void (PHPKeychainMgr::*failure)(const phpMsgInfo&, const std::string&)) {
    registerMemberMessage(this, id, file, response, failure);
}

PHPKeychainMgr::PHPKeychainMgr() {
    // Inside a constructor the virtual call runs this class's own version, so a derived override
    // would not take part here.
    setServerRoot(NetSettings::getServerAddress());
    add(MsgKeychainCreate, protocol::kKeychainCreate, &PHPKeychainMgr::ResponseKeychainCreate,
        &PHPKeychainMgr::ResponseKeychainFailed);
    add(MsgKeychainLogin, protocol::kKeychainLogin, &PHPKeychainMgr::ResponseKeychainLogin,
        &PHPKeychainMgr::ResponseKeychainFailed);
    add(MsgGetChannel, protocol::kGetChannel, &PHPKeychainMgr::ResponseGetChannel,
        &PHPKeychainMgr::ResponseChannelFailed);
    // The ids follow MsgActiveWin32Default without gaps and in the order of kChannelScripts: i = 2
    // pairs the id two above it with the third script. Changing the order of one side means
    // changing the other. All six share the handlers of MsgGetChannel.
    for (uint32_t i = 0; i < 6; ++i) {
        add(MsgActiveWin32Default + i, protocol::kChannelScripts[i], &PHPKeychainMgr::ResponseGetChannel,
            &PHPKeychainMgr::ResponseChannelFailed);
    }
    add(MsgIAQueryApps, protocol::kQueryAppsInfo, &PHPKeychainMgr::ResponseIAQueryApps);
    // The show, click and activation messages are plain reports: nothing in the game depends on
    // their replies, so they have no handler.
    add(MsgIAShow, protocol::kInnerAdShowLog, nullptr);
    add(MsgIAClick, protocol::kInnerAdClickLog, nullptr);
    add(MsgIAActiveReward, protocol::kInnerAdActiveReward, &PHPKeychainMgr::ResponseIAActiveReward);
    add(MsgIAActive, protocol::kInnerAdActive, nullptr);
}

void PHPKeychainMgr::setServerRoot(const std::string& root) {
    const std::string base = NetSettings::normalise(root);
    setGameBase(base.empty() ? base : base + kMarketingPath);
}

// Undoes what the login and channel replies stored. The token is cleared in the same three
// managers that ResponseKeychainLogin sets it in, and clearing the create count allows an account
// to be created again.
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
    GameRequest(MsgKeychainCreate,
                {{field::kChannel, std::to_string(channel)}, {field::kIfa, ifa}, {field::kMac, mac}});
}

void PHPKeychainMgr::RequireKeychainLogin(const std::string& username, const std::string& ifa,
                                          const std::string& mac) {
    GameRequest(MsgKeychainLogin, {{field::kIfa, ifa}, {field::kMac, mac}, {field::kUsername, username}});
}

void PHPKeychainMgr::RequireGetChannel(const std::string& ifa, const std::string& mac) {
    GameRequest(MsgGetChannel, {{field::kIfa, ifa}, {field::kMac, mac}});
}

void PHPKeychainMgr::RequireIAQueryApps(const std::string& ourAppsEntry, const std::string& idfa,
                                        const std::string& mac) {
    GameRequest(MsgIAQueryApps,
                {{field::kIdfa, idfa}, {field::kMac, mac}, {field::kOurAppsEntry, ourAppsEntry}});
}

void PHPKeychainMgr::RequireIAShow(int appEntry, const std::string& idfa, const std::string& username) {
    GameRequest(
        MsgIAShow,
        {{field::kAppEntry, std::to_string(appEntry)}, {field::kIdfa, idfa}, {field::kUsername, username}});
}

void PHPKeychainMgr::RequireIAClick(int appEntry, const std::string& idfa, const std::string& username) {
    GameRequest(
        MsgIAClick,
        {{field::kAppEntry, std::to_string(appEntry)}, {field::kIdfa, idfa}, {field::kUsername, username}});
}

void PHPKeychainMgr::RequireIAActiveReward(const std::string& idfa, const std::string& username) {
    GameRequest(MsgIAActiveReward, {{field::kIdfa, idfa}, {field::kUsername, username}});
}

void PHPKeychainMgr::RequireActive(const std::string& idfa, int uid) {
    GameRequest(MsgIAActive, {{field::kIdfa, idfa}, {field::kUid, std::to_string(uid)}});
}

// ---- replies ------------------------------------------------------------------------------------
// As on the game base: the fields a handler acts on are checked first; a reply lacking one, or
// holding one malformed, goes to rejectReply (the row's failure handler) and changes nothing.

void PHPKeychainMgr::ResponseGetChannel(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int channel = check.required(field::kChannelId, INT_MIN, kAnyInt);
    if (!check.ok()) return rejectReply(info, check.fault());
    channel_ = channel;
    ClientNet::getInstance()->TalkingDataOnStart(reply.text(field::kChannel));
    ClientNet::getInstance()->LoginServer(true);
}

void PHPKeychainMgr::ResponseChannelFailed(const phpMsgInfo&, const std::string&) {
    engine::log(engine::LogLevel::Warn, kModule, "channel request failed: no login in this run");
    LoginGates::get().loginDone = true;
}

void PHPKeychainMgr::ResponseKeychainFailed(const phpMsgInfo& info, const std::string&) {
    // Serves both the login and the create message; the script name in the log tells which one
    // failed.
    engine::log(engine::LogLevel::Warn, kModule, "%s failed: no login in this run", info.file);
    ClientNet::getInstance()->LoginServerBack(false);
}

void PHPKeychainMgr::ResponseKeychainLogin(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, INT_MIN, kAnyInt);
    const bool loggedIn = ret == 0 || ret == -3;
    // A login names the account it opened: without a number every later request would speak for
    // account 0.
    const int userId = loggedIn ? check.required(field::kUserId, 1, kAnyInt)
                                : check.optional(field::kUserId, 0, INT_MIN, kAnyInt);
    if (!check.ok()) return rejectReply(info, check.fault());
    if (reply.has(field::kUsername)) userName_ = reply.text(field::kUsername);
    engine::log(engine::LogLevel::Info, kModule, "ret:%d,user_id:%d", ret, userId);
    auto* client = ClientNet::getInstance();
    switch (ret) {
        case 0:
        case -3:
            engine::log(engine::LogLevel::Info, kModule, "%s",
                        ret == 0 ? "login success" : "login warning : ifa or mac is not equal to the server");
            userId_ = userId;
            if (reply.has(field::kToken)) {
                const std::string token = reply.text(field::kToken);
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
            // A first start has no account yet: the normal way to one, not a fault.
            engine::log(engine::LogLevel::Info, kModule, "login error : keychain not exist in server");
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

void PHPKeychainMgr::ResponseKeychainCreate(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, INT_MIN, kAnyInt);
    if (!check.ok()) return rejectReply(info, check.fault());
    const std::string name = (ret == 0 || ret == 1) ? reply.text(field::kUsername) : std::string();
    if (name.empty()) {
        engine::log(engine::LogLevel::Warn, kModule, "keychain create failed (ret %d): no login in this run",
                    ret);
        ClientNet::getInstance()->LoginServerBack(false);
        return;
    }
    PlatformUtility::saveKeychain(name);
    ClientNet::getInstance()->LoginServer(true);
}

void PHPKeychainMgr::ResponseIAQueryApps(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    // Read whole first: a list that fails half-way leaves the panel as it was.
    std::vector<engine::RefPtr<InnerAdInfo>> apps;
    const int count = check.count(field::kNum, field::kDataPrefix);
    for (int i = 0; i < count; ++i) {
        const std::string g = ReplyDocument::groupName(field::kDataPrefix, i);
        InnerAdInfo* app = InnerAdInfo::create();
        app->entry = check.required(g, field::kEntry, INT_MIN, kAnyInt);
        app->name = reply.text(g, field::kName);
        app->desc = reply.text(g, field::kDesc);
        app->appLink = reply.text(g, field::kAppLink);
        app->iconName = reply.text(g, field::kIconName);
        app->rewardCounts = check.optional(g, field::kRewardCounts, 0, 0, kAnyInt);
        app->rewardName = reply.text(g, field::kRewardName);
        // The panel cycles through the apps by these seconds: a negative share would break it.
        app->play_second = check.optional(g, field::kPlaySecond, 20, 0, 86400);
        app->is_cpc = check.optional(g, field::kIsCpc, 0, INT_MIN, kAnyInt);
        app->reward_type = check.optional(g, field::kRewardType, 0, 0, kAnyInt);
        app->activated = check.optional(g, field::kIsActiveEntry, 0, INT_MIN, kAnyInt);
        apps.emplace_back(app);
    }
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* ads = InnerAdManager::getInstance();
    ads->clear();
    for (const auto& app : apps) {
        app->Request();
        ads->add(app.get());
    }
}

void PHPKeychainMgr::ResponseIAActiveReward(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    // Each group pays when it says so: a group without its entry or its is_reward pays nothing.
    std::vector<int> paid;
    const int count = check.count(field::kNum, field::kDataPrefix);
    for (int i = 0; i < count; ++i) {
        const std::string g = ReplyDocument::groupName(field::kDataPrefix, i);
        const int entry = check.required(g, field::kEntry, INT_MIN, kAnyInt);
        if (check.required(g, field::kIsReward, INT_MIN, kAnyInt) == 0) paid.push_back(entry);
    }
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* client = ClientNet::getInstance();
    for (const int entry : paid) {
        InnerAdInfo* found = nullptr;
        for (const auto& app : InnerAdManager::getInstance()->getInnerAdInfos()) {
            if (app->entry == entry && !app->activated) {
                found = app.get();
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
