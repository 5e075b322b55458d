#pragma once

#include <map>
#include <string>

#include "net/PHPNetMgr.h"
#include "protocol/ServerProtocol.h"

struct AndroidDeviceInfo;
struct BattleSummary;

// The game-services client on "zombieHttpServer/game/" (scripts), ".../file/" (announcement and
// server list) and ".../update/" (resource files). `userId` is the device account's number as
// decimal text; ifa and mac the host's advertising identifier and hardware address.
class PHPProtocolMgr : public PHPNetMgr {
public:
    static constexpr const char* kGamePath = protocol::kGameBase;
    static constexpr const char* kFilePath = protocol::kFileBase;
    static constexpr const char* kUpdatePath = protocol::kUpdateBase;
    static constexpr const char* kClientVersion = "306005";

    enum MessageId : uint32_t {
        MsgPing = 0xFFFFFFFFu,
        MsgServerList = 0,
        MsgAnnounces = 1,
        MsgDailyReward = 5,
        MsgDailyRewardGet = 6,
        MsgExitGame = 7,
        MsgResVersion = 8,
        MsgCommitFeedBack = 9,
        MsgQueryFeedBack = 10,
        MsgRewardKeyGive = 11,
        MsgRewardKeyGet = 12,
        MsgRewardKeyGiverGet = 13,
        MsgSendPushToken = 14,
        MsgRecordExitTime = 15,
        MsgDataFromServer = 16,
        MsgCheckRewardGiveGet = 18,
        MsgActivateGame = 19,
        MsgQueryActivateGame = 20,
        MsgAndroidDeviceInfo = 23,
        MsgBattleReport = 24,
        MsgAchievementList = 25,
        MsgAchievementClaim = 26,
        MsgDailyBoard = 27,
    };

    static PHPProtocolMgr* getInstance();
    /// Gives the manager back; the next getInstance() makes a fresh one.
    static void destroyInstance();

    void setServerRoot(const std::string& root) override;
    // Does not read `version`.
    void OnResponse(uint32_t id, const std::string& body) override;

    void RequirePing() {}
    void RequireServerList() { FileRequest(MsgServerList); }
    void RequireAnnounces() { FileRequest(MsgAnnounces); }
    void RequireDailyReward(const std::string& userId, const std::string& ifa, const std::string& mac);
    void RequireDailyRewardGet(const std::string& userId);
    void RequireExitGame(const std::string& userId);
    void RequireResVersion();
    void RequireCommitFeedBack(const std::string& userId, const std::string& suggestion);
    void RequireQueryFeedBack(const std::string& userId);
    void RequireRewardKeyGive(const std::string& userId);
    void RequireRewardKeyGet(const std::string& userId, const std::string& rewardKey);
    void RequireRewardKeyGiverGet(const std::string& userId);
    void SendPushToken(const std::string& userId, const std::string& pushToken);
    void RecordExitTime(const std::string& userId);
    void RequireDataFromServer();
    void RequireCheckRewardGiveGet(const std::string& userId);
    void RequireActivateGame(const std::string& userId, const std::string& ifa, const std::string& mac);
    void RequireQueryActivateGame(const std::string& userId, const std::string& ifa, const std::string& mac);
    void RequireAndroidDeviceInfo(const AndroidDeviceInfo& info);
    // One finished battle's report; an attached record goes only when there is one.
    void RequireBattleReport(const std::string& userId, const BattleSummary& report);
    // Reports the reached achievements ("3,7,12", may be empty) and asks for all the account has.
    void RequireAchievementList(const std::string& userId, const std::string& reachedIds);
    void RequireAchievementClaim(const std::string& userId, int achievementId);
    // Today's boards of verified battles.
    void RequireDailyBoard(const std::string& userId);

    // Reply handlers (public so tests can feed replies without a server).
    void ResponseServerList(const phpMsgInfo& info, const std::string& body);
    void ResponseAnnounces(const phpMsgInfo& info, const std::string& body);
    void ResponseDailyReward(const phpMsgInfo& info, const std::string& body);
    void ResponseDailyRewardGet(const phpMsgInfo& info, const std::string& body);
    void ResponseResVersion(const phpMsgInfo& info, const std::string& body);
    void ResponseResVersionFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseCommitFeedBack(const phpMsgInfo& info, const std::string& body);
    void ResponseQueryFeedBack(const phpMsgInfo& info, const std::string& body);
    void ResponseRewardKeyGive(const phpMsgInfo& info, const std::string& body);
    void ResponseRewardKeyGet(const phpMsgInfo& info, const std::string& body);
    void ResponseRewardKeyGetFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseRewardKeyGiverGet(const phpMsgInfo& info, const std::string& body);
    void ResponseSendPushToken(const phpMsgInfo& info, const std::string& body);
    void ResponseRecordExitTime(const phpMsgInfo& info, const std::string& body);
    void ResponseDataFromServer(const phpMsgInfo& info, const std::string& body);
    void ResponseDataFromServerFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseCheckRewardGiveGet(const phpMsgInfo& info, const std::string& body);
    void ResponseActivateGame(const phpMsgInfo& info, const std::string& body);
    void ResponseQueryActivateGame(const phpMsgInfo& info, const std::string& body);
    void ResponseBattleReport(const phpMsgInfo& info, const std::string& body);
    void ResponseBattleReportFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseAchievementList(const phpMsgInfo& info, const std::string& body);
    void ResponseAchievementClaim(const phpMsgInfo& info, const std::string& body);
    void ResponseAchievementClaimFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseDailyBoard(const phpMsgInfo& info, const std::string& body);
    void ResponseDailyBoardFailed(const phpMsgInfo& info, const std::string& body);

private:
    PHPProtocolMgr();
    // Claims sent and not answered yet, by achievement: of two claims of one reward the answer
    // "paid before" may arrive first, and must not stop the one that pays.
    std::map<int, int> claimsInFlight_;
    void add(uint32_t id, const char* file,
             void (PHPProtocolMgr::*response)(const phpMsgInfo&, const std::string&),
             void (PHPProtocolMgr::*failure)(const phpMsgInfo&, const std::string&) = nullptr);
};
