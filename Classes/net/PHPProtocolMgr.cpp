#include "net/PHPProtocolMgr.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/NetSettings.h"
#include "net/PlatformSDK.h"
#include "net/ReplyCheck.h"
#include "net/ReplyDocument.h"
#include "net/ResUpdateState.h"
#include "net/ResVersion.h"
#include "net/ServerText.h"
#include "net/ShareToThirdManager.h"
#include "net/SuggestionFeedBack.h"
#include "platform/common/AndroidDeviceInfo.h"
#include "progress/BattleSummary.h"
#include "progress/GameStorageManager.h"
#include "protocol/ServerProtocol.h"

namespace {

constexpr const char* kModule = "PHPProtocolMgr";
// "No network connection. Please try again later."
constexpr int kNoNetworkString = 171;

namespace field = protocol::field;

constexpr int kAnyInt = INT_MAX;

// Adds without wrapping round. The room left is compared before the sum is made, because an
// overflowed unsigned sum would look like a small valid balance: with a = UINT_MAX - 5 and b = 10
// the room is 5, so the result is UINT_MAX.
unsigned addClamped(unsigned a, unsigned b) {
    return b > UINT_MAX - a ? UINT_MAX : a + b;
}

// Sums of money and diamonds over the "data%d" groups of a giver-reward reply; every group
// present must carry both amounts, not negative.
std::pair<unsigned, unsigned> sumGiverRewards(ReplyCheck& check) {
    unsigned money = 0, diamonds = 0;
    const int count = check.count(field::kNum, field::kDataPrefix);
    for (int i = 0; i < count; ++i) {
        const std::string group = ReplyDocument::groupName(field::kDataPrefix, i);
        money = addClamped(money, static_cast<unsigned>(check.required(group, field::kMoney, 0, kAnyInt)));
        diamonds =
            addClamped(diamonds, static_cast<unsigned>(check.required(group, field::kDiamond, 0, kAnyInt)));
    }
    return {money, diamonds};
}

}  // namespace

namespace {
// Made on first use and kept until destroyInstance(); a request still in flight holds its own
// reference, so its reply is handled even after that.
engine::ScopedSlot<PHPProtocolMgr*> sharedProtocolSlot;
}  // namespace

PHPProtocolMgr* PHPProtocolMgr::getInstance() {
    PHPProtocolMgr*& shared = sharedProtocolSlot.get();
    if (shared == nullptr) shared = new PHPProtocolMgr();
    return shared;
}

void PHPProtocolMgr::destroyInstance() {
    PHPProtocolMgr*& shared = sharedProtocolSlot.get();
    if (shared != nullptr) shared->release();
    shared = nullptr;
}

// Binds a handler pair to this manager. A null pointer leaves that handler of the row empty, and
// the dispatch code then skips the call.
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
    add(MsgRewardKeyGet, protocol::kRewardKeyGet, &PHPProtocolMgr::ResponseRewardKeyGet,
        &PHPProtocolMgr::ResponseRewardKeyGetFailed);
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
    add(MsgBattleReport, protocol::kBattleReport, &PHPProtocolMgr::ResponseBattleReport,
        &PHPProtocolMgr::ResponseBattleReportFailed);
    add(MsgAchievementList, protocol::kAchievementList, &PHPProtocolMgr::ResponseAchievementList);
    add(MsgAchievementClaim, protocol::kAchievementClaim, &PHPProtocolMgr::ResponseAchievementClaim,
        &PHPProtocolMgr::ResponseAchievementClaimFailed);
    add(MsgDailyBoard, protocol::kDailyBoard, &PHPProtocolMgr::ResponseDailyBoard,
        &PHPProtocolMgr::ResponseDailyBoardFailed);
}

void PHPProtocolMgr::setServerRoot(const std::string& root) {
    const std::string base = NetSettings::normalise(root);
    // An empty root must stay empty: with the path added, the base would no longer look missing
    // and GameRequest would send to a URL without a host. The alternative game base is left as it
    // is.
    setGameBase(base.empty() ? base : base + kGamePath);
    setFileBase(base.empty() ? base : base + kFilePath);
    setUpdateBase(base.empty() ? base : base + kUpdatePath);
}

void PHPProtocolMgr::OnResponse(uint32_t id, const std::string& body) {
    // The false keeps these replies from changing serverVersion, which the base version of this
    // method would update.
    screenAndDispatch(id, body, false);
}

// ---- requests -----------------------------------------------------------------------------------

void PHPProtocolMgr::RequireDailyReward(const std::string& userId, const std::string& ifa,
                                        const std::string& mac) {
    GameRequest(MsgDailyReward, {{field::kIfa, ifa}, {field::kMac, mac}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireDailyRewardGet(const std::string& userId) {
    GameRequest(MsgDailyRewardGet, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireExitGame(const std::string& userId) {
    GameRequest(MsgExitGame, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireResVersion() {
    GameRequest(MsgResVersion, {});
}
void PHPProtocolMgr::RequireCommitFeedBack(const std::string& userId, const std::string& suggestion) {
    GameRequest(MsgCommitFeedBack, {{field::kSuggestion, suggestion}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireQueryFeedBack(const std::string& userId) {
    GameRequest(MsgQueryFeedBack, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireRewardKeyGive(const std::string& userId) {
    GameRequest(MsgRewardKeyGive, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireAchievementList(const std::string& userId, const std::string& reachedIds) {
    GameRequest(MsgAchievementList, {{field::kAchievementIds, reachedIds}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireDailyBoard(const std::string& userId) {
    GameRequest(MsgDailyBoard, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireAchievementClaim(const std::string& userId, int achievementId) {
    ++claimsInFlight_[achievementId];
    GameRequest(MsgAchievementClaim,
                {{field::kAchievementId, std::to_string(achievementId)}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireRewardKeyGet(const std::string& userId, const std::string& rewardKey) {
    GameRequest(MsgRewardKeyGet, {{field::kRewardKey, rewardKey}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireRewardKeyGiverGet(const std::string& userId) {
    GameRequest(MsgRewardKeyGiverGet, {{field::kUserId, userId}});
}
void PHPProtocolMgr::SendPushToken(const std::string& userId, const std::string& pushToken) {
    GameRequest(MsgSendPushToken, {{field::kPushToken, pushToken}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RecordExitTime(const std::string& userId) {
    engine::log(engine::LogLevel::Info, kModule, "RecordEixtTime");
    GameRequest(MsgRecordExitTime, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireDataFromServer() {
    GameRequest(MsgDataFromServer, {{field::kClientVersion, kClientVersion}});
}
void PHPProtocolMgr::RequireCheckRewardGiveGet(const std::string& userId) {
    GameRequest(MsgCheckRewardGiveGet, {{field::kUserId, userId}});
}
void PHPProtocolMgr::RequireActivateGame(const std::string& userId, const std::string& ifa,
                                         const std::string& mac) {
    GameRequest(MsgActivateGame, {{field::kIfa, ifa}, {field::kMac, mac}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireQueryActivateGame(const std::string& userId, const std::string& ifa,
                                              const std::string& mac) {
    GameRequest(MsgQueryActivateGame, {{field::kIfa, ifa}, {field::kMac, mac}, {field::kUserId, userId}});
}
void PHPProtocolMgr::RequireAndroidDeviceInfo(const AndroidDeviceInfo& d) {
    GameRequest(MsgAndroidDeviceInfo, {{field::kAndroidVersion, d.android_version},
                                       {field::kCpuAbi, d.cpu_abi},
                                       {field::kCpuName, d.cpu_name},
                                       {field::kCpuNum, d.cpu_num},
                                       {field::kDeviceImei, d.device_imei},
                                       {field::kFactory, d.factory},
                                       {field::kMac, d.mac},
                                       {field::kMemoryAvail, d.memory_avail},
                                       {field::kMemoryTotal, d.memory_total},
                                       {field::kModel, d.model}});
}

void PHPProtocolMgr::RequireBattleReport(const std::string& userId, const BattleSummary& r) {
    Params params = {{field::kUserId, userId},
                     {field::kReportId, r.id},
                     {field::kReportScene, std::to_string(r.scene)},
                     {field::kReportLevel, std::to_string(r.level)},
                     {field::kReportShots, std::to_string(r.shots)},
                     {field::kReportSpent, std::to_string(r.spent)},
                     {field::kReportWonDrops, std::to_string(r.wonDrops)},
                     {field::kReportWonLevel, std::to_string(r.wonLevel)},
                     {field::kReportWonGift, std::to_string(r.wonGift)},
                     {field::kReportWonMiniGame, std::to_string(r.wonMiniGame)},
                     {field::kReportSeconds, std::to_string(r.seconds)},
                     {field::kReportEndedAt, std::to_string(r.endedAt)},
                     {field::kReportBuild, r.version}};
    if (!r.record.empty()) params[field::kReportRecord] = r.record;
    GameRequest(MsgBattleReport, params);
}

// ---- replies ------------------------------------------------------------------------------------
// Each handler first reads and checks the fields it acts on; a reply lacking one, or holding one
// malformed, is handed to rejectReply and changes nothing.

void PHPProtocolMgr::ResponseServerList(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    const auto* list = reply.element(field::kServerList);
    int count = 0;
    for (const auto* s = list ? list->FirstChildElement(field::kServer) : nullptr; s;
         s = s->NextSiblingElement(field::kServer)) {
        const char* name = s->Attribute(field::kServerName);
        const char* ip = s->Attribute(field::kServerIp);
        engine::log(engine::LogLevel::Info, kModule,
                    "server %d: name-%s, ip-%s, port-%d, status-%d, order-%d",
                    s->IntAttribute(field::kServerId), name ? name : "", ip ? ip : "",
                    s->IntAttribute(field::kServerPort), s->IntAttribute(field::kServerStatus),
                    s->IntAttribute(field::kServerOrder));
        ++count;
    }
    if (count == 0) engine::log(engine::LogLevel::Warn, kModule, "Server list error, server list count is 0");
}

void PHPProtocolMgr::ResponseAnnounces(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    std::string text = check.requiredText(field::kBody);
    if (!check.ok()) return rejectReply(info, check.fault());
    ServerNotes::get().announcementText = std::move(text);
}

void PHPProtocolMgr::ResponseDailyReward(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    // Only an answer that says whether today's reward is taken may open the day: anything else
    // (a portal page, an empty reply) would reopen a reward the server has already paid.
    const int isReward = check.required(field::kIsReward, 0, 1);
    const int continuesCounts = check.required(field::kContinuesCounts, 0, kAnyInt);
    const int wechat = check.optional(field::kWechatReward, 0, INT_MIN, kAnyInt);
    const int weibo = check.optional(field::kWeiboReward, 0, INT_MIN, kAnyInt);
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* client = ClientNet::getInstance();
    PlayerDataNode& record = client->storage()->getPlayerData();
    if (isReward == 0) {
        DataFromServerManager::getInstance()->setNewDay(true);
        record.loginRewardTaken = 0;
    }
    if (record.loginDayCount == 0 || continuesCounts == 1) record.loginDayCount = 1;
    ServerNotes::get().dailyLoginRewardTaken = record.loginRewardTaken != 0 ? 1 : 0;
    ServerNotes::get().continuousLoginCount = static_cast<int>(record.loginDayCount);
    DataFromServerManager::getInstance()->setSharedToday(wechat, weibo);
}

void PHPProtocolMgr::ResponseDailyRewardGet(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, INT_MIN, kAnyInt);
    if (!check.ok()) return rejectReply(info, check.fault());
    engine::log(engine::LogLevel::Info, kModule, "daily reward taken, ret:%d", ret);
}

void PHPProtocolMgr::ResponseResVersion(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    auto* client = ClientNet::getInstance();
    if (!reply.has(field::kResVersion)) {
        client->NeedDownloadRes(false);
        return;
    }
    auto* state = ResUpdateState::getInstance();
    state->serverResVersion = reply.text(field::kResVersion);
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
    // A failed transfer is treated like a reply without a version: play goes on with the resources
    // already present.
    ClientNet::getInstance()->NeedDownloadRes(false);
}

void PHPProtocolMgr::ResponseCommitFeedBack(const phpMsgInfo&, const std::string&) {
    // The body is not read, so an answer that gets past the screening counts as received.
    ClientNet::getInstance()->commitPlayerSuggestionBack();
}

void PHPProtocolMgr::ResponseQueryFeedBack(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int count = check.count(field::kNum, field::kDataPrefix);
    if (!check.ok()) return rejectReply(info, check.fault());
    globalVecSuggestionFeedBack.clear();
    for (int i = 0; i < count; ++i) {
        const std::string group = ReplyDocument::groupName(field::kDataPrefix, i);
        globalVecSuggestionFeedBack.push_back({reply.text(group, field::kSuggestion),
                                               reply.text(group, field::kReply),
                                               reply.text(group, field::kCommitTime)});
    }
    ClientNet::getInstance()->queryPlayerSuggestionBack();
}

void PHPProtocolMgr::ResponseRewardKeyGive(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, INT_MIN, kAnyInt);
    const bool listed = (ret == 0 || ret == 1) && reply.has(field::kNum);
    const int count = listed ? check.count(field::kNum, field::kDataPrefix) : 0;
    if (!check.ok()) return rejectReply(info, check.fault());
    ServerNotes& notes = ServerNotes::get();
    if (listed) {
        notes.rewardKeys.clear();
        for (int i = 0; i < count; ++i) {
            std::string key = reply.text(ReplyDocument::groupName(field::kDataPrefix, i), field::kRewardKey);
            if (!key.empty()) notes.rewardKeys.push_back(std::move(key));
        }
    }
    ShareToThirdManager::getInstance()->Init(notes.rewardKeys);
}

void PHPProtocolMgr::ResponseRewardKeyGet(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, INT_MIN, kAnyInt);
    // A paid answer may leave an amount out (it is then 0), never send one that is no amount.
    const unsigned money = ret == 0 ? static_cast<unsigned>(check.optional(field::kMoney, 0, 0, kAnyInt)) : 0;
    const unsigned diamonds =
        ret == 0 ? static_cast<unsigned>(check.optional(field::kDiamond, 0, 0, kAnyInt)) : 0;
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* client = ClientNet::getInstance();
    std::string notice;
    switch (ret) {
        case 0: {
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

// No redeem answer (no connection, an error page, garbage): nothing was paid; the window says the
// server could not be reached instead of waiting or reporting a payment of 0.
void PHPProtocolMgr::ResponseRewardKeyGetFailed(const phpMsgInfo&, const std::string&) {
    auto* client = ClientNet::getInstance();
    if (client->hooks.exchangeCodeNotice)
        client->hooks.exchangeCodeNotice(ServerText::byId(kNoNetworkString));
}

void PHPProtocolMgr::ResponseRewardKeyGiverGet(const phpMsgInfo& info, const std::string& body) {
    const ReplyDocument reply(body);
    ReplyCheck check(reply);
    // Not a collect answer: nothing is known to be collected, so nothing is paid or cleared.
    const auto [money, diamonds] = sumGiverRewards(check);
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* client = ClientNet::getInstance();
    if (client->hooks.giverRewardCollected) client->hooks.giverRewardCollected(money, diamonds);
}

void PHPProtocolMgr::ResponseSendPushToken(const phpMsgInfo&, const std::string&) {
    engine::log(engine::LogLevel::Info, kModule, "ResponseSendPushToken");
}

void PHPProtocolMgr::ResponseRecordExitTime(const phpMsgInfo&, const std::string&) {
    engine::log(engine::LogLevel::Info, kModule, "ResponseRecordEixtTime");
}

void PHPProtocolMgr::ResponseDataFromServer(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    // Read whole before anything is stored: a reply that fails half-way changes nothing.
    struct Entry {
        unsigned entry;
        uint32_t money, diamond;
    };
    std::vector<std::array<uint8_t, 4>> switchGroups;
    std::vector<Entry> entries;
    const int switches = check.count(field::kSwitchNum, field::kSwitchDataPrefix);
    for (int i = 0; i < switches; ++i) {
        const std::string group = ReplyDocument::groupName(field::kSwitchDataPrefix, i);
        std::array<uint8_t, 4> values{};
        int slot = 0;
        for (const char* name :
             {field::kAppStoreReviewAd, field::kInnerAd, field::kBouns, field::kNewuserGift})
            values[slot++] = static_cast<uint8_t>(check.optional(group, name, 0, 0, 255));
        switchGroups.push_back(values);
    }
    const int count = check.count(field::kRewardKeyNum, field::kRewardKeyDataPrefix);
    for (int i = 0; i < count; ++i) {
        const std::string group = ReplyDocument::groupName(field::kRewardKeyDataPrefix, i);
        entries.push_back({static_cast<unsigned>(check.required(group, field::kEntry, 0, kAnyInt)),
                           static_cast<uint32_t>(check.optional(group, field::kMoney, 0, 0, kAnyInt)),
                           static_cast<uint32_t>(check.optional(group, field::kDiamond, 0, 0, kAnyInt))});
    }
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* data = DataFromServerManager::getInstance();
    for (const auto& values : switchGroups)
        for (unsigned n = 0; n < values.size(); ++n) data->SetSwitch(n, values[n]);
    for (const Entry& e : entries) data->SetRewardKeyEntry(e.entry, e.money, e.diamond);
    PlatformSDK::RequireChannel();
}

void PHPProtocolMgr::ResponseDataFromServerFailed(const phpMsgInfo&, const std::string&) {
    LoginGates::get().loginDone = true;
    PlatformSDK::RequireChannel();
}

void PHPProtocolMgr::ResponseCheckRewardGiveGet(const phpMsgInfo& info, const std::string& body) {
    const ReplyDocument reply(body);
    ReplyCheck check(reply);
    const auto [money, diamonds] = sumGiverRewards(check);
    if (!check.ok()) return rejectReply(info, check.fault());
    ServerNotes& notes = ServerNotes::get();
    notes.rewardGiveDone = static_cast<int>(std::min<unsigned>(money, INT_MAX));
    notes.rewardGiveTotal = static_cast<int>(std::min<unsigned>(diamonds, INT_MAX));
}

void PHPProtocolMgr::ResponseActivateGame(const phpMsgInfo&, const std::string& body) {
    ReplyDocument reply(body);
    engine::log(engine::LogLevel::Info, kModule, "activate game: success %d, message %s",
                reply.number(field::kSuccess), reply.text(field::kMessage).c_str());
}

void PHPProtocolMgr::ResponseQueryActivateGame(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int res = check.required(field::kRes, INT_MIN, kAnyInt);
    if (!check.ok()) return rejectReply(info, check.fault());
    if (res < -2 || res > 1) return;
    LoginGates::get().activationReported = res != 0;
}

void PHPProtocolMgr::ResponseBattleReport(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, INT_MIN, kAnyInt);
    const std::string id = check.requiredText(field::kReportId);
    if (!check.ok()) return rejectReply(info, check.fault());
    ClientNet::getInstance()->battleReportAnswered(id, ret);
}

void PHPProtocolMgr::ResponseBattleReportFailed(const phpMsgInfo&, const std::string&) {
    ClientNet::getInstance()->battleReportFailed();
}

// ---- achievements ---------------------------------------------------------------------------------

namespace {
// The most achievements a list reply may name (the server's own bound) and their numbers.
constexpr int kMostListed = 100;
constexpr int kMostAchievementId = 999;
}  // namespace

// What the account has on the server comes back into the record: a new installation gets what it
// reached and what it was paid. The server only adds; what the record knows is never taken back.
void PHPProtocolMgr::ResponseAchievementList(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int count = check.count(field::kNum, field::kDataPrefix);
    if (count > kMostListed) return rejectReply(info, "more achievements than the server keeps");
    std::vector<std::pair<int, bool>> listed;
    for (int i = 0; i < count; ++i) {
        const std::string group = ReplyDocument::groupName(field::kDataPrefix, i);
        const int id = check.required(group, field::kAchievementId, 1, kMostAchievementId);
        const bool claimed = check.required(group, field::kClaimed, 0, 1) == 1;
        listed.emplace_back(id, claimed);
    }
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* client = ClientNet::getInstance();
    GameStorageManager* storage = client->storage();
    const std::vector<int> added = storage->getAchievements().restore(listed);
    engine::log(engine::LogLevel::Info, kModule, "achievements from the server: %d listed, %zu new here",
                count, added.size());
    storage->SaveAllData();
    if (client->hooks.achievementsChanged) client->hooks.achievementsChanged();
}

// ret 0: this claim pays; the reward goes to the window's drops, or straight into the record when no
// window takes it. ret 1: paid before (on another installation): marked, never paid here. An answer
// for an achievement that is not claimable here (already paid, not reached) pays nothing either.
void PHPProtocolMgr::ResponseAchievementClaim(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    const int ret = check.required(field::kRet, 0, 1);
    const int id = check.required(field::kAchievementId, 1, kMostAchievementId);
    if (!check.ok()) return rejectReply(info, check.fault());
    auto* client = ClientNet::getInstance();
    GameStorageManager* storage = client->storage();
    AchievementRules& rules = storage->getAchievements();
    const AchievementInfo* achievement = rules.find(id);
    if (achievement == nullptr) return rejectReply(info, "an achievement the table does not have");
    auto inFlight = claimsInFlight_.find(id);
    const bool anotherInFlight = inFlight != claimsInFlight_.end() && inFlight->second > 1;
    if (inFlight != claimsInFlight_.end() && --inFlight->second <= 0) claimsInFlight_.erase(inFlight);
    const bool pays = ret == 0 && rules.isClaimable(id);
    // "Paid before" while another claim of it is on its way may be about that one: its own answer
    // settles it (and the account's list at the next login, should it never come).
    if (ret == 0 || !anotherInFlight) rules.markClaimed(id);
    const unsigned coins = pays ? static_cast<unsigned>(achievement->coins) : 0;
    const unsigned crystals = pays ? static_cast<unsigned>(achievement->crystals) : 0;
    engine::log(engine::LogLevel::Info, kModule,
                "achievement %d claimed, ret:%d, paid %u coins and %u crystals", id, ret, coins, crystals);
    if (pays && !(client->hooks.achievementPaid && client->hooks.achievementPaid(id, coins, crystals))) {
        storage->setGlobalCurPlayerCoins(addClamped(storage->getGloabalCurPlayerCoins(), coins));
        storage->setGlobalCurPlayerCrystals(addClamped(storage->getGlobalCurPlayerCrystals(), crystals));
    }
    storage->SaveAllData();
    if (client->hooks.achievementsChanged) client->hooks.achievementsChanged();
}

// No answer: nothing is known to be paid, so the achievement stays claimable and the window says why.
void PHPProtocolMgr::ResponseAchievementClaimFailed(const phpMsgInfo&, const std::string&) {
    // The failure does not say which claim it ends; with one achievement in flight it is that one.
    if (claimsInFlight_.size() == 1 && --claimsInFlight_.begin()->second <= 0) claimsInFlight_.clear();
    auto* client = ClientNet::getInstance();
    if (client->hooks.achievementNotice) client->hooks.achievementNotice(ServerText::byId(kNoNetworkString));
}

// ---- daily board ----------------------------------------------------------------------------------

namespace {

constexpr int kMostRank = 100000000;
constexpr int kMostBoardValue = 2000000000;

// A name from the server as a label may show it: control characters dropped, cut to the bound on
// a whole character.
std::string boardName(const std::string& text) {
    std::string name;
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7f) name.push_back(static_cast<char>(c));
    if (name.size() > DailyBoard::kMostNameBytes) {
        std::size_t cut = DailyBoard::kMostNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name;
}

bool isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

void PHPProtocolMgr::ResponseDailyBoard(const phpMsgInfo& info, const std::string& body) {
    ReplyDocument reply(body);
    ReplyCheck check(reply);
    DailyBoard board;
    board.date = check.requiredText(field::kBoardDate);
    const struct {
        const char* count;
        const char* prefix;
        const char* ownRank;
        const char* ownValue;
        std::vector<DailyBoard::Place>* places;
        DailyBoard::Place* own;
    } boards[] = {
        {field::kBoardCatchCount, field::kBoardCatchPrefix, field::kBoardOwnCatchRank,
         field::kBoardOwnCatchValue, &board.biggestCatch, &board.ownCatch},
        {field::kBoardWonCount, field::kBoardWonPrefix, field::kBoardOwnWonRank, field::kBoardOwnWonValue,
         &board.mostWon, &board.ownWon},
    };
    for (const auto& b : boards) {
        const int count = check.count(b.count, b.prefix);
        if (count > DailyBoard::kMostPlaces) return rejectReply(info, "a board longer than the server keeps");
        for (int i = 0; i < count; ++i) {
            const std::string group = ReplyDocument::groupName(b.prefix, i);
            DailyBoard::Place place;
            place.rank = check.required(group, field::kBoardRank, 1, kMostRank);
            place.value = check.required(group, field::kBoardValue, 0, kMostBoardValue);
            place.name = boardName(reply.text(group, field::kBoardName));
            b.places->push_back(std::move(place));
        }
        b.own->rank = check.required(b.ownRank, 0, kMostRank);
        b.own->value = check.required(b.ownValue, 0, kMostBoardValue);
    }
    if (!check.ok()) return rejectReply(info, check.fault());
    if (!isDate(board.date)) return rejectReply(info, "the board's date is not YYYY-MM-DD");
    auto* client = ClientNet::getInstance();
    if (client->hooks.dailyBoardArrived) client->hooks.dailyBoardArrived(board);
}

void PHPProtocolMgr::ResponseDailyBoardFailed(const phpMsgInfo&, const std::string&) {
    auto* client = ClientNet::getInstance();
    if (client->hooks.dailyBoardFailed) client->hooks.dailyBoardFailed();
}
