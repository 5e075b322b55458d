#include "net/PHPProtocolMgr.h"

#include <algorithm>
#include <climits>

#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "engine/core/Log.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/NetSettings.h"
#include "net/PlatformSDK.h"
#include "net/ReplyDocument.h"
#include "net/ResUpdateState.h"
#include "net/ResVersion.h"
#include "net/ServerText.h"
#include "net/ShareToThirdManager.h"
#include "net/SuggestionFeedBack.h"
#include "platform/common/AndroidDeviceInfo.h"
#include "progress/GameStorageManager.h"
#include "protocol/ServerProtocol.h"

namespace {

constexpr const char* kModule = "PHPProtocolMgr";
// "No network connection. Please try again later."
constexpr int kNoNetworkString = 171;

// Sums of money and diamonds over the "data%d" groups of a giver-reward reply.
std::pair<unsigned, unsigned> sumGiverRewards(const ReplyDocument& reply) {
    unsigned money = 0, diamonds = 0;
    const int count = reply.groupCount("num", "data");
    for (int i = 0; i < count; ++i) {
        const std::string group = ReplyDocument::groupName("data", i);
        money += static_cast<unsigned>(reply.number(group, "money"));
        diamonds += static_cast<unsigned>(reply.number(group, "diamond"));
    }
    return {money, diamonds};
}

unsigned addClamped(unsigned a, unsigned b) {
    return b > UINT_MAX - a ? UINT_MAX : a + b;
}

}  // namespace

PHPProtocolMgr* PHPProtocolMgr::getInstance() {
    static PHPProtocolMgr* instance = new PHPProtocolMgr();  // lives until process exit
    return instance;
}

void PHPProtocolMgr::add(uint32_t id, const char* file,
                         void (PHPProtocolMgr::*response)(const phpMsgInfo&, const std::string&),
                         void (PHPProtocolMgr::*failure)(const phpMsgInfo&, const std::string&)) {
    registerMemberMessage(this, id, file, response, failure);
}

PHPProtocolMgr::PHPProtocolMgr() {
    setServerRoot(NetSettings::getServerAddress());
    add(MsgPing, protocol::kPing, nullptr);
    add(MsgServerList, protocol::kServerList, &PHPProtocolMgr::ResponseServerList);
    add(MsgAnnounces, protocol::kAnnounce, &PHPProtocolMgr::ResponseAnnounces);
    add(MsgDailyReward, protocol::kDailyReward, &PHPProtocolMgr::ResponseDailyReward);
    add(MsgDailyRewardGet, protocol::kDailyRewardGet, &PHPProtocolMgr::ResponseDailyRewardGet);
    add(MsgExitGame, protocol::kExitGame, nullptr);
    add(MsgResVersion, protocol::kResVersion, &PHPProtocolMgr::ResponseResVersion,
        &PHPProtocolMgr::ResponseResVersionFailed);
    add(MsgCommitFeedBack, protocol::kSuggestionCommit, &PHPProtocolMgr::ResponseCommitFeedBack);
    add(MsgQueryFeedBack, protocol::kSuggestionQuery, &PHPProtocolMgr::ResponseQueryFeedBack);
    add(MsgRewardKeyGive, protocol::kRewardKeyGive, &PHPProtocolMgr::ResponseRewardKeyGive);
    add(MsgRewardKeyGet, protocol::kRewardKeyGet, &PHPProtocolMgr::ResponseRewardKeyGet);
    add(MsgRewardKeyGiverGet, protocol::kRewardKeyGiverGet, &PHPProtocolMgr::ResponseRewardKeyGiverGet);
    add(MsgSendPushToken, protocol::kSendPushToken, &PHPProtocolMgr::ResponseSendPushToken);
    add(MsgRecordExitTime, protocol::kRecordExitTime, &PHPProtocolMgr::ResponseRecordExitTime);
    add(MsgDataFromServer, protocol::kDataFromServer, &PHPProtocolMgr::ResponseDataFromServer,
        &PHPProtocolMgr::ResponseDataFromServerFailed);
    add(MsgCheckRewardGiveGet, protocol::kRewardKeyGiverGetCheck,
        &PHPProtocolMgr::ResponseCheckRewardGiveGet);
    add(MsgActivateGame, protocol::kActivateGame, &PHPProtocolMgr::ResponseActivateGame);
    add(MsgQueryActivateGame, protocol::kQueryActivateGame, &PHPProtocolMgr::ResponseQueryActivateGame);
    add(MsgAndroidDeviceInfo, protocol::kAndroidDeviceInfo, nullptr);
}

void PHPProtocolMgr::setServerRoot(const std::string& root) {
    const std::string base = NetSettings::normalise(root);
    setGameBase(base.empty() ? base : base + kGamePath);
    setFileBase(base.empty() ? base : base + kFilePath);
    setUpdateBase(base.empty() ? base : base + kUpdatePath);
}

void PHPProtocolMgr::OnResponse(uint32_t id, const std::string& body) {
    screenAndDispatch(id, body, false);
}

// ---- requests -----------------------------------------------------------------------------------

void PHPProtocolMgr::RequireDailyReward(const std::string& userId, const std::string& ifa,
                                        const std::string& mac) {
    GameRequest(MsgDailyReward, {{"ifa", ifa}, {"mac", mac}, {"user_id", userId}});
}
void PHPProtocolMgr::RequireDailyRewardGet(const std::string& userId) {
    GameRequest(MsgDailyRewardGet, {{"user_id", userId}});
}
void PHPProtocolMgr::RequireExitGame(const std::string& userId) {
    GameRequest(MsgExitGame, {{"user_id", userId}});
}
void PHPProtocolMgr::RequireResVersion() {
    GameRequest(MsgResVersion, {});
}
void PHPProtocolMgr::RequireCommitFeedBack(const std::string& userId, const std::string& suggestion) {
    GameRequest(MsgCommitFeedBack, {{"suggestion", suggestion}, {"user_id", userId}});
}
void PHPProtocolMgr::RequireQueryFeedBack(const std::string& userId) {
    GameRequest(MsgQueryFeedBack, {{"user_id", userId}});
}
void PHPProtocolMgr::RequireRewardKeyGive(const std::string& userId) {
    GameRequest(MsgRewardKeyGive, {{"user_id", userId}});
}
void PHPProtocolMgr::RequireRewardKeyGet(const std::string& userId, const std::string& rewardKey) {
    GameRequest(MsgRewardKeyGet, {{"reward_key", rewardKey}, {"user_id", userId}});
}
void PHPProtocolMgr::RequireRewardKeyGiverGet(const std::string& userId) {
    GameRequest(MsgRewardKeyGiverGet, {{"user_id", userId}});
}
void PHPProtocolMgr::SendPushToken(const std::string& userId, const std::string& pushToken) {
    GameRequest(MsgSendPushToken, {{"push_token", pushToken}, {"user_id", userId}});
}
void PHPProtocolMgr::RecordExitTime(const std::string& userId) {
    engine::log(engine::LogLevel::Info, kModule, "RecordEixtTime");
    GameRequest(MsgRecordExitTime, {{"user_id", userId}});
}
void PHPProtocolMgr::RequireDataFromServer() {
    GameRequest(MsgDataFromServer, {{"client_version", kClientVersion}});
}
void PHPProtocolMgr::RequireCheckRewardGiveGet(const std::string& userId) {
    GameRequest(MsgCheckRewardGiveGet, {{"user_id", userId}});
}
void PHPProtocolMgr::RequireActivateGame(const std::string& userId, const std::string& ifa,
                                         const std::string& mac) {
    GameRequest(MsgActivateGame, {{"ifa", ifa}, {"mac", mac}, {"user_id", userId}});
}
void PHPProtocolMgr::RequireQueryActivateGame(const std::string& userId, const std::string& ifa,
                                              const std::string& mac) {
    GameRequest(MsgQueryActivateGame, {{"ifa", ifa}, {"mac", mac}, {"user_id", userId}});
}
void PHPProtocolMgr::RequireAndroidDeviceInfo(const AndroidDeviceInfo& d) {
    GameRequest(MsgAndroidDeviceInfo, {{"android_version", d.android_version},
                                       {"cpu_abi", d.cpu_abi},
                                       {"cpu_name", d.cpu_name},
                                       {"cpu_num", d.cpu_num},
                                       {"device_imei", d.device_imei},
                                       {"factory", d.factory},
                                       {"mac", d.mac},
                                       {"memory_avail", d.memory_avail},
                                       {"memory_total", d.memory_total},
                                       {"model", d.model}});
}

// ---- replies ------------------------------------------------------------------------------------

void PHPProtocolMgr::ResponseServerList(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    const auto* list = reply.element("serverlist");
    int count = 0;
    for (const auto* s = list ? list->FirstChildElement("server") : nullptr; s;
         s = s->NextSiblingElement("server")) {
        const char* name = s->Attribute("name");
        const char* ip = s->Attribute("ip");
        engine::log(engine::LogLevel::Info, kModule,
                    "server %d: name-%s, ip-%s, port-%d, status-%d, order-%d", s->IntAttribute("id"),
                    name ? name : "", ip ? ip : "", s->IntAttribute("port"), s->IntAttribute("status"),
                    s->IntAttribute("order"));
        ++count;
    }
    if (count == 0) engine::log(engine::LogLevel::Warn, kModule, "Server list error, server list count is 0");
}

void PHPProtocolMgr::ResponseAnnounces(const phpMsgInfo&, const std::string& body) {
    ServerNotes::get().announcementText = ReplyDocument(body).text("body");
}

void PHPProtocolMgr::ResponseDailyReward(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* client = ClientNet::getInstance();
    PlayerDataNode& record = client->storage()->getPlayerData();
    if (reply.number("is_reward") == 0) {
        DataFromServerManager::getInstance()->setNewDay(true);
        record.loginRewardTaken = 0;
    }
    if (record.loginDayCount == 0 || reply.number("continues_counts") == 1) record.loginDayCount = 1;
    ServerNotes::get().dailyLoginRewardTaken = record.loginRewardTaken != 0 ? 1 : 0;
    ServerNotes::get().continuousLoginCount = static_cast<int>(record.loginDayCount);
    DataFromServerManager::getInstance()->setSharedToday(reply.number("wechat_reward"),
                                                         reply.number("weibo_reward"));
}

void PHPProtocolMgr::ResponseDailyRewardGet(const phpMsgInfo&, const std::string& body) {
    engine::log(engine::LogLevel::Info, kModule, "daily reward taken, ret:%d",
                ReplyDocument(body).number("ret"));
}

void PHPProtocolMgr::ResponseResVersion(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* client = ClientNet::getInstance();
    if (!reply.has("res_version")) {
        client->NeedDownloadRes(false);
        return;
    }
    auto* state = ResUpdateState::getInstance();
    state->serverResVersion = reply.text("res_version");
    const std::string local = GetLocalResVersion();
    const int localNumber = ReplyDocument::toNumber(local);
    const int serverNumber = ReplyDocument::toNumber(state->serverResVersion);
    engine::log(engine::LogLevel::Info, kModule, "localResVersion:%s,serverResVersion:%s",
                std::to_string(localNumber).c_str(), std::to_string(serverNumber).c_str());
    if (!state->serverResVersion.empty() && localNumber != serverNumber) {
        state->hasUpdate = true;
        client->NeedDownloadRes(true);
    } else {
        client->NeedDownloadRes(false);
    }
}

void PHPProtocolMgr::ResponseResVersionFailed(const phpMsgInfo&, const std::string&) {
    ClientNet::getInstance()->NeedDownloadRes(false);
}

void PHPProtocolMgr::ResponseCommitFeedBack(const phpMsgInfo&, const std::string&) {
    ClientNet::getInstance()->commitPlayerSuggestionBack();
}

void PHPProtocolMgr::ResponseQueryFeedBack(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    globalVecSuggestionFeedBack.clear();
    const int count = reply.groupCount("num", "data");
    for (int i = 0; i < count; ++i) {
        const std::string group = ReplyDocument::groupName("data", i);
        globalVecSuggestionFeedBack.push_back(
            {reply.text(group, "suggestion"), reply.text(group, "reply"), reply.text(group, "commit_time")});
    }
    ClientNet::getInstance()->queryPlayerSuggestionBack();
}

void PHPProtocolMgr::ResponseRewardKeyGive(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    const int ret = reply.number("ret");
    ServerNotes& notes = ServerNotes::get();
    if ((ret == 0 || ret == 1) && reply.has("num")) {
        notes.rewardKeys.clear();
        const int count = reply.groupCount("num", "data");
        for (int i = 0; i < count; ++i) {
            std::string key = reply.text(ReplyDocument::groupName("data", i), "reward_key");
            if (!key.empty()) notes.rewardKeys.push_back(std::move(key));
        }
    }
    ShareToThirdManager::getInstance()->Init(notes.rewardKeys);
}

void PHPProtocolMgr::ResponseRewardKeyGet(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* client = ClientNet::getInstance();
    if (!reply.has("ret")) {
        // Not a redeem answer (an error page, garbage): nothing was paid; the window says the
        // server could not be reached instead of waiting or reporting a payment of 0.
        engine::log(engine::LogLevel::Warn, kModule,
                    "the reward_key_get reply has no ret element; check the server's script");
        if (client->hooks.exchangeCodeNotice)
            client->hooks.exchangeCodeNotice(ServerText::byId(kNoNetworkString));
        return;
    }
    const int ret = reply.number("ret");
    std::string notice;
    switch (ret) {
        case 0: {
            const unsigned money = static_cast<unsigned>(reply.number("money"));
            const unsigned diamonds = static_cast<unsigned>(reply.number("diamond"));
            GameStorageManager* storage = client->storage();
            storage->setGlobalCurPlayerCoins(addClamped(storage->getGloabalCurPlayerCoins(), money));
            storage->setGlobalCurPlayerCrystals(addClamped(storage->getGlobalCurPlayerCrystals(), diamonds));
            storage->SaveAllData();
            if (client->hooks.exchangeCodeReward) client->hooks.exchangeCodeReward(money, diamonds);
            notice = ServerText::byId(167, {std::to_string(money), std::to_string(diamonds)});
            break;
        }
        case 1:
            notice = ServerText::byId(164);
            break;
        case 2:
            notice = ServerText::byId(165);
            break;
        case 3:
            notice = ServerText::byId(166);
            break;
        case 4:
            notice = ServerText::byId(170);
            break;
        default:
            return;
    }
    engine::log(engine::LogLevel::Info, kModule, "reward key redeemed, ret:%d", ret);
    if (client->hooks.exchangeCodeNotice) client->hooks.exchangeCodeNotice(notice);
}

void PHPProtocolMgr::ResponseRewardKeyGiverGet(const phpMsgInfo&, const std::string& body) {
    const ReplyDocument reply(body);
    if (!reply.has("num")) {
        // Not a collect answer: nothing is known to be collected, so nothing is paid or cleared.
        engine::log(engine::LogLevel::Warn, kModule,
                    "the reward_key_giver_get reply has no num element; check the server's script");
        return;
    }
    const auto [money, diamonds] = sumGiverRewards(reply);
    auto* client = ClientNet::getInstance();
    if (client->hooks.giverRewardCollected) client->hooks.giverRewardCollected(money, diamonds);
}

void PHPProtocolMgr::ResponseSendPushToken(const phpMsgInfo&, const std::string&) {
    engine::log(engine::LogLevel::Info, kModule, "ResponseSendPushToken");
}

void PHPProtocolMgr::ResponseRecordExitTime(const phpMsgInfo&, const std::string&) {
    engine::log(engine::LogLevel::Info, kModule, "ResponseRecordEixtTime");
}

void PHPProtocolMgr::ResponseDataFromServer(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* data = DataFromServerManager::getInstance();
    const int switches = reply.groupCount("switch_num", "switch_num_data");
    for (int i = 0; i < switches; ++i) {
        const std::string group = ReplyDocument::groupName("switch_num_data", i);
        data->SetSwitch(0, static_cast<uint8_t>(reply.number(group, "app_store_review_ad")));
        data->SetSwitch(1, static_cast<uint8_t>(reply.number(group, "inner_ad")));
        data->SetSwitch(2, static_cast<uint8_t>(reply.number(group, "bouns")));
        data->SetSwitch(3, static_cast<uint8_t>(reply.number(group, "newuser_gift")));
    }
    const int entries = reply.groupCount("reward_key_num", "reward_key_data");
    for (int i = 0; i < entries; ++i) {
        const std::string group = ReplyDocument::groupName("reward_key_data", i);
        data->SetRewardKeyEntry(static_cast<unsigned>(reply.number(group, "entry")),
                                static_cast<uint32_t>(reply.number(group, "money")),
                                static_cast<uint32_t>(reply.number(group, "diamond")));
    }
    PlatformSDK::RequireChannel();
}

void PHPProtocolMgr::ResponseDataFromServerFailed(const phpMsgInfo&, const std::string&) {
    LoginGates::get().loginDone = true;
    PlatformSDK::RequireChannel();
}

void PHPProtocolMgr::ResponseCheckRewardGiveGet(const phpMsgInfo&, const std::string& body) {
    const auto [money, diamonds] = sumGiverRewards(ReplyDocument(body));
    ServerNotes& notes = ServerNotes::get();
    notes.rewardGiveDone = static_cast<int>(money);
    notes.rewardGiveTotal = static_cast<int>(diamonds);
}

void PHPProtocolMgr::ResponseActivateGame(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    engine::log(engine::LogLevel::Info, kModule, "activate game: success %d, message %s",
                reply.number("success"), reply.text("message").c_str());
}

void PHPProtocolMgr::ResponseQueryActivateGame(const phpMsgInfo&, const std::string& body) {
    const int res = ReplyDocument(body).number("res");
    if (res < -2 || res > 1) return;
    LoginGates::get().activationReported = res != 0;
}
