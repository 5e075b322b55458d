#include "GameScripts.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>

#include "ActivityLog.h"
#include "BattleReportForm.h"
#include "RequestError.h"
#include "Secrets.h"
#include "protocol/ServerProtocol.h"

namespace zombies::server {

namespace field = protocol::field;

namespace {

std::string utcText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// A calendar day number (days since the epoch in the server's day zone) as its date.
std::string dayText(int64_t day) {
    return utcText(day * 86400).substr(0, 10);
}

std::string trimmed(std::string s) {
    const char* space = " \t\r\n";
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "3,17,4": the achievement numbers a list request reports as reached, each once. Anything else (a
// number out of range, a stray character, too many) is a malformed request.
std::vector<int> achievementIds(const std::string& text) {
    std::vector<int> ids;
    if (!text.empty() && text.back() == ',') throw RequestError(400, "achievement_ids ends with a comma");
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos)
            throw RequestError(400, "achievement_ids must be numbers separated by commas");
        const int id = std::stoi(item);
        if (id < 1 || id > GameScripts::kMaxAchievementId)
            throw RequestError(400, "an achievement number is out of range");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        if (ids.size() > GameScripts::kMaxAchievementsListed)
            throw RequestError(400, "too many achievements in one request");
        at = end + 1;
    }
    return ids;
}

XmlReply ok() {
    XmlReply reply;
    reply.add(field::kRet, 0);
    return reply;
}

}  // namespace

GameScripts::GameScripts(GameStore& store, const ServerConfig& config, std::filesystem::path updateFolder)
    : store_(store), config_(config), updateFolder_(std::move(updateFolder)) {}

XmlReply GameScripts::ping(const ScriptRequest&) {
    return ok();
}

// The day numbers here line up with the game's own counter ("the day whose reward is collected
// next"): continues_counts is the day of the run whose reward is open today, or, once today's is
// taken, the day that will open tomorrow. The game restarts its run only when it reads 1, so a
// second start on the day the first reward was taken must not answer 1.
XmlReply GameScripts::dailyReward(const ScriptRequest& r) {
    DailyRecord record = store_.dailyRecord(r.userId);
    const bool takenToday = record.lastDay && *record.lastDay >= r.today;
    const bool runGoesOn = record.lastDay && *record.lastDay == r.today - 1;
    const int64_t day = (takenToday || runGoesOn) ? record.run + 1 : 1;
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kIsReward, takenToday ? 1 : 0).add(field::kContinuesCounts, day);
    reply.add(field::kWechatReward, 0).add(field::kWeiboReward, 0);
    return reply;
}

XmlReply GameScripts::dailyRewardGet(const ScriptRequest& r) {
    DailyTakeResult result = store_.takeDailyReward(r.userId, r.today);
    r.note = result.taken ? "daily reward taken" : "daily reward already taken";
    if (result.taken) r.count(ActivityLog::kDailyReward);
    XmlReply reply;
    reply.add(field::kRet, result.taken ? 0 : 1).add(field::kContinuesCounts, result.run);
    return reply;
}

XmlReply GameScripts::exitGame(const ScriptRequest& r) {
    store_.recordExitTime(r.userId, r.now);
    return ok();
}

std::string GameScripts::currentResVersion() const {
    if (!config_.resVersion.empty()) return config_.resVersion;
    std::ifstream in(updateFolder_ / "version.txt", std::ios::binary);
    if (!in) return {};
    return trimmed(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

XmlReply GameScripts::resVersion(const ScriptRequest&) {
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kResVersion, currentResVersion());
    return reply;
}

XmlReply GameScripts::suggestionCommit(const ScriptRequest& r) {
    std::string text = trimmed(r.text(field::kSuggestion, kMaxSuggestionBytes));
    if (text.empty()) {
        XmlReply reply;
        reply.add(field::kRet, 1).add(field::kMessage, "empty suggestion");
        return reply;
    }
    store_.addSuggestion(r.userId, text, r.now);
    return ok();
}

// The answer names the report, so the game takes the right one off its queue. A report sent again
// (its first answer lost) is answered as kept: the game must stop sending it either way.
XmlReply GameScripts::battleReport(const ScriptRequest& r) {
    BattleReportRow report;
    const std::string refusal = BattleReportForm::read(r, report);
    XmlReply reply;
    if (!refusal.empty()) {
        r.note = "battle report refused: " + refusal;
        reply.add(field::kRet, 1).add(field::kReportId, report.reportId).add(field::kMessage, refusal);
        return reply;
    }
    r.note = store_.addBattleReport(report) ? "battle report kept" : "battle report kept before";
    reply.add(field::kRet, 0).add(field::kReportId, report.reportId);
    return reply;
}

// Today's boards in the server's calendar, from verified battles only: a report whose record did
// not replay to what it claims never counts.
XmlReply GameScripts::dailyBoard(const ScriptRequest& r) {
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kBoardDate, dayText(r.today));
    const struct {
        BoardKind kind;
        const char* count;
        const char* prefix;
        const char* ownRank;
        const char* ownValue;
    } boards[] = {
        {BoardKind::BiggestCatch, field::kBoardCatchCount, field::kBoardCatchPrefix,
         field::kBoardOwnCatchRank, field::kBoardOwnCatchValue},
        {BoardKind::MostWon, field::kBoardWonCount, field::kBoardWonPrefix, field::kBoardOwnWonRank,
         field::kBoardOwnWonValue},
    };
    for (const auto& board : boards) {
        const std::vector<BoardPlace> places = store_.dailyBoard(r.today, board.kind, kBoardPlaces);
        reply.add(board.count, static_cast<int64_t>(places.size()));
        for (size_t i = 0; i < places.size(); ++i) {
            reply.open(board.prefix + std::to_string(i));
            reply.add(field::kBoardRank, places[i].rank)
                .add(field::kBoardName, places[i].username)
                .add(field::kBoardValue, places[i].value);
            reply.close();
        }
        const std::optional<BoardPlace> own = store_.boardPlace(r.today, board.kind, r.userId);
        reply.add(board.ownRank, own ? own->rank : 0).add(board.ownValue, own ? own->value : 0);
    }
    return reply;
}

XmlReply GameScripts::suggestionQuery(const ScriptRequest& r) {
    auto list = store_.suggestionsOf(r.userId, kSuggestionsShown);
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        reply.open(field::kDataPrefix + std::to_string(i));
        reply.add(field::kSuggestion, list[i].text)
            .add(field::kReply, list[i].reply)
            .add(field::kCommitTime, utcText(list[i].created));
        reply.close();
    }
    return reply;
}

XmlReply GameScripts::rewardKeyGive(const ScriptRequest& r) {
    auto keys = store_.rewardKeys(r.userId, config_.keysPerAccount,
                                  [] { return Secrets::newCode(kRewardKeyLength); });
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        reply.open(field::kDataPrefix + std::to_string(i)).add(field::kRewardKey, keys[i]).close();
    }
    return reply;
}

// ret, as the game's texts read them: 0 paid (with money and diamond), 1 no such code, 2 already
// used (redeemed by this player before, or a campaign code whose redeemers are all in), 3 a campaign
// code past its end, 4 the player's own key.
XmlReply GameScripts::rewardKeyGet(const ScriptRequest& r) {
    RedeemRequest request;
    request.redeemerId = r.userId;
    request.code = lower(trimmed(r.text(field::kRewardKey, 64)));
    request.now = r.now;
    RedeemResult result{RedeemStatus::Unknown};
    bool expired = false;
    if (!request.code.empty()) {
        if (const ExchangeCode* campaign = config_.exchangeCode(request.code)) {
            auto pay = config_.reward(campaign->entry).value_or(RewardEntry{});
            request.money = pay.money;
            request.diamond = pay.diamond;
            request.campaign = RedeemRequest::Campaign{campaign->maxRedeemers};
            expired = campaign->expires > 0 && r.now >= campaign->expires;
        } else {
            auto pay = config_.reward(config_.redeemEntry).value_or(RewardEntry{});
            auto owed = config_.reward(config_.giverEntry).value_or(RewardEntry{});
            request.money = pay.money;
            request.diamond = pay.diamond;
            request.giverMoney = owed.money;
            request.giverDiamond = owed.diamond;
        }
        if (!expired) result = store_.redeem(request);
    }
    XmlReply reply;
    if (expired) {
        reply.add(field::kRet, 3);
        return reply;
    }
    switch (result.status) {
        case RedeemStatus::Paid:
            r.note = "code redeemed";
            reply.add(field::kRet, 0).add(field::kMoney, result.money).add(field::kDiamond, result.diamond);
            break;
        case RedeemStatus::Unknown:
            reply.add(field::kRet, 1);
            break;
        case RedeemStatus::AlreadyRedeemed:
        case RedeemStatus::Exhausted:
            reply.add(field::kRet, 2);
            break;
        case RedeemStatus::OwnKey:
            reply.add(field::kRet, 4);
            break;
    }
    return reply;
}

// `count` new device accounts redeem the first key of account `user_id`, exactly as friends do from
// their own game: each is paid the redeem entry and owes the player the giver entry. For support and
// for play-throughs that need referral rewards waiting.
XmlReply GameScripts::adminReferralReward(const ScriptRequest& r) {
    const int64_t giver = r.integer(field::kUserId, 1, INT64_MAX);
    const int count = static_cast<int>(r.integerOr("count", 1, 1, 100));
    XmlReply reply;
    const auto keys =
        store_.rewardKeys(giver, config_.keysPerAccount, [] { return Secrets::newCode(kRewardKeyLength); });
    if (keys.empty()) {
        reply.add(field::kRet, 1);
        return reply;
    }
    const auto pay = config_.reward(config_.redeemEntry).value_or(RewardEntry{});
    const auto owed = config_.reward(config_.giverEntry).value_or(RewardEntry{});
    int64_t made = 0;
    for (int i = 0; i < count; ++i) {
        DeviceIds device;
        device.mac = "admin-referral-" + Secrets::newCode(16);
        const CreateResult friendAccount =
            store_.createAccount(device, 0, r.now, [] { return Secrets::newCode(20); });
        RedeemRequest request;
        request.redeemerId = friendAccount.account.id;
        request.code = keys[0];
        request.now = r.now;
        request.money = pay.money;
        request.diamond = pay.diamond;
        request.giverMoney = owed.money;
        request.giverDiamond = owed.diamond;
        if (store_.redeem(request).status == RedeemStatus::Paid) ++made;
    }
    r.note = "referral rewards made: " + std::to_string(made);
    reply.add(field::kRet, 0).add(field::kNum, made);
    return reply;
}

XmlReply GameScripts::giverRewards(const std::vector<GiverReward>& rewards) {
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(rewards.size()));
    for (size_t i = 0; i < rewards.size(); ++i) {
        reply.open(field::kDataPrefix + std::to_string(i));
        reply.add(field::kRewardKey, rewards[i].key)
            .add(field::kMoney, rewards[i].money)
            .add(field::kDiamond, rewards[i].diamond);
        reply.close();
    }
    return reply;
}

XmlReply GameScripts::rewardKeyGiverGet(const ScriptRequest& r) {
    auto rewards = store_.collectGiverRewards(r.userId, r.now);
    if (!rewards.empty()) r.note = "giver rewards collected";
    return giverRewards(rewards);
}

XmlReply GameScripts::rewardKeyGiverGetCheck(const ScriptRequest& r) {
    return giverRewards(store_.pendingGiverRewards(r.userId));
}

XmlReply GameScripts::sendPushToken(const ScriptRequest& r) {
    store_.setPushToken(r.userId, r.text(field::kPushToken, 512));
    return ok();
}

XmlReply GameScripts::dataFromServer(const ScriptRequest&) {
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kSwitchNum, 1);
    reply.open(std::string(field::kSwitchDataPrefix) + "0");
    reply.add(field::kAppStoreReviewAd, config_.appStoreReviewAd).add(field::kInnerAd, config_.innerAd);
    reply.add(field::kBouns, config_.bouns).add(field::kNewuserGift, config_.newuserGift);
    reply.close();
    reply.add(field::kRewardKeyNum, static_cast<int64_t>(config_.rewardTable.size()));
    for (size_t i = 0; i < config_.rewardTable.size(); ++i) {
        const RewardEntry& e = config_.rewardTable[i];
        reply.open(field::kRewardKeyDataPrefix + std::to_string(i));
        reply.add(field::kEntry, e.entry).add(field::kMoney, e.money).add(field::kDiamond, e.diamond);
        reply.close();
    }
    return reply;
}

XmlReply GameScripts::activateGame(const ScriptRequest& r) {
    DeviceIds device{r.text(field::kIfa, 128), r.text(field::kMac, 128)};
    bool first = store_.recordActivation(r.userId, device, r.now);
    r.note = first ? "activation recorded" : "activation already recorded";
    XmlReply reply;
    reply.add(field::kSuccess, first ? 1 : 0).add(field::kMessage, first ? "activated" : "already activated");
    return reply;
}

// res: 0 the install report is still wanted, 1 it has been received.
XmlReply GameScripts::queryActivateGame(const ScriptRequest& r) {
    XmlReply reply;
    reply.add(field::kRes, store_.isActivated(r.userId) ? 1 : 0);
    return reply;
}

XmlReply GameScripts::androidDeviceInfo(const ScriptRequest& r) {
    // The device's IMEI and hardware address are not kept: nothing here needs them.
    DeviceInfo info{r.text(field::kAndroidVersion, 128), r.text(field::kCpuAbi, 128),
                    r.text(field::kCpuName, 128),        r.text(field::kCpuNum, 128),
                    r.text(field::kFactory, 128),        r.text(field::kMemoryAvail, 128),
                    r.text(field::kMemoryTotal, 128),    r.text(field::kModel, 128)};
    r.text(field::kDeviceImei, 128);
    r.text(field::kMac, 128);
    store_.recordDeviceInfo(info, r.now);
    return ok();
}

// Records the achievements the game reports as reached and answers every one the account has reached,
// with whether its reward is paid, so a new installation on the same account gets both back.
XmlReply GameScripts::achievementList(const ScriptRequest& r) {
    store_.recordAchievements(
        r.userId, achievementIds(r.text(field::kAchievementIds, 4 * kMaxAchievementsListed)), r.now);
    const auto list = store_.achievements(r.userId);
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        reply.open(field::kDataPrefix + std::to_string(i));
        reply.add(field::kAchievementId, list[i].id).add(field::kClaimed, list[i].claimed ? 1 : 0);
        reply.close();
    }
    return reply;
}

// ret 0: the reward is the caller's to pay now; 1: it was paid before (on this or another
// installation of the account). The game pays only on 0, so racing claims pay once.
XmlReply GameScripts::achievementClaim(const ScriptRequest& r) {
    const int id = static_cast<int>(r.integer(field::kAchievementId, 1, kMaxAchievementId));
    const ClaimStatus status = store_.claimAchievement(r.userId, id, r.now);
    r.note = status == ClaimStatus::Claimed ? "achievement claimed" : "achievement already claimed";
    XmlReply reply;
    reply.add(field::kRet, status == ClaimStatus::Claimed ? 0 : 1).add(field::kAchievementId, id);
    return reply;
}

}  // namespace zombies::server
