#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LiveQueries.h"

namespace zombies::server {

/// The identifiers a device reports: advertising identifier and network hardware address.
struct DeviceIds {
    std::string ifa;
    std::string mac;
    /// The key a device account is found by: the advertising identifier when the device has one,
    /// else the hardware address. Empty when the device reported neither.
    std::string deviceKey() const;
};

struct Account {
    int64_t id = 0;
    std::string username;
    std::string ifa;
    std::string mac;
    int channel = 0;
};

enum class CreateStatus { Created, Existing };

struct CreateResult {
    CreateStatus status = CreateStatus::Created;
    Account account;
};

/// The consecutive-day run of a player's daily reward. `lastDay` is the calendar day number (days since
/// the epoch in the server's day zone) of the last reward taken; `run` the length of the run ending then.
struct DailyRecord {
    std::optional<int64_t> lastDay;
    int64_t run = 0;
};

struct DailyTakeResult {
    bool taken = false;  ///< false: today's reward had already been taken
    int64_t run = 0;     ///< the run length including today
};

enum class RedeemStatus { Paid, Unknown, AlreadyRedeemed, OwnKey, Exhausted };

/// One redemption attempt. `campaign` is set when the code is one of the configured exchange codes;
/// otherwise the code is looked up among the players' own reward keys.
struct RedeemRequest {
    int64_t redeemerId = 0;
    std::string code;
    int64_t now = 0;
    int64_t money = 0;         ///< paid to the redeemer
    int64_t diamond = 0;       ///< paid to the redeemer
    int64_t giverMoney = 0;    ///< owed to the key's owner (player keys only)
    int64_t giverDiamond = 0;  ///< owed to the key's owner (player keys only)
    struct Campaign {
        int64_t maxRedeemers = 0;  ///< 0: unlimited
    };
    std::optional<Campaign> campaign;
};

struct RedeemResult {
    RedeemStatus status = RedeemStatus::Unknown;
    int64_t money = 0;
    int64_t diamond = 0;
};

/// What a key's owner is owed for the redemptions of one of their keys.
struct GiverReward {
    std::string key;
    int64_t money = 0;
    int64_t diamond = 0;
};

struct Suggestion {
    int64_t id = 0;
    int64_t userId = 0;
    std::string text;
    std::string reply;
    int64_t created = 0;
};

/// One achievement a player has reached, and whether its reward has been paid.
struct AchievementRecord {
    int id = 0;
    bool claimed = false;
};

enum class ClaimStatus { Claimed, AlreadyClaimed };

enum class AdEvent { Show = 0, Click = 1 };

struct DeviceInfo {
    std::string androidVersion, cpuAbi, cpuName, cpuNum, factory, memoryAvail, memoryTotal, model;
};

/// One battle's report as the game sent it (see the README's battle_report.php), with the account
/// that sent it and the server's time of receipt.
struct BattleReportRow {
    int64_t userId = 0;
    std::string reportId;
    int64_t scene = 0, level = 0, shots = 0, spent = 0;
    int64_t wonDrops = 0, wonLevel = 0, wonGift = 0, wonMiniGame = 0;
    int64_t seconds = 0, endedAt = 0;
    std::string build;
    std::string record;
    int64_t received = 0;
    int64_t day = 0;  ///< the server's calendar day of `received` (the day its board counts it on)
};

/// A report's attached record waiting for a verifier (or held by one), with what the report claims.
struct BattleCheck {
    int64_t userId = 0;
    std::string reportId;
    std::string build;
    std::string record;  ///< as the game packed it
    int64_t claimedSpent = 0;
    int64_t claimedWon = 0;  ///< every source together
};

enum class CheckVerdict { Verified, Parted, Unreplayable };

/// What a verifier made of a record: the replayed outcome counts only when it is Verified.
struct CheckResult {
    CheckVerdict verdict = CheckVerdict::Unreplayable;
    int64_t partedAt = -1;  ///< the first frame known to differ (Parted)
    std::string why;
    int64_t won = 0;
    int64_t biggestCatch = 0;
};

/// A judged record that did not verify, for the operator.
struct UnverifiedBattle {
    int64_t userId = 0;
    std::string reportId;
    CheckVerdict verdict = CheckVerdict::Parted;
    int64_t partedAt = -1;
    std::string why;
    int64_t judged = 0;
};

/// The two boards of a day: the biggest single catch, and the most won in one battle.
enum class BoardKind { BiggestCatch, MostWon };

/// One player's place on a board: the best of their verified battles of the day.
struct BoardPlace {
    int64_t rank = 0;  ///< from 1; players with the same value are ranked by account age
    int64_t userId = 0;
    std::string username;
    int64_t value = 0;
};

/// Events of one hour (hours since 1970) of one kind, counted by the server between two writes.
struct ActivityCount {
    int64_t hour = 0;
    std::string kind;
    int64_t count = 0;
};

/// A player who made a request on `day` (the server's day zone), last at `lastSeen`.
struct PlayerSeen {
    int64_t day = 0;
    int64_t userId = 0;
    int64_t lastSeen = 0;
};

/// Everything the server keeps. One narrow interface so that a backend shared by several server
/// processes can replace the embedded one: every operation that reads and then writes (creating an
/// account, taking the daily reward, redeeming a key, collecting giver rewards, paying an inner-ad
/// reward, claiming an achievement, recording the activation) is one transaction in the backend and can never
/// pay twice, however many requests race. Operations throw StoreError when the backend fails.
class GameStore {
public:
    virtual ~GameStore() = default;

    // Device accounts. Creating for a device that already has an account returns that account.
    virtual CreateResult createAccount(const DeviceIds& device, int channel, int64_t now,
                                       const std::function<std::string()>& makeUsername) = 0;
    virtual std::optional<Account> accountByName(const std::string& username) = 0;
    virtual std::optional<Account> accountByDevice(const DeviceIds& device) = 0;

    // Sessions, by the digest of their token (the token itself is never stored).
    virtual void addSession(int64_t userId, const std::string& tokenDigest, int64_t now, int keepPerUser) = 0;
    /// The owner of a session created at or after `notBefore`, if any.
    virtual std::optional<int64_t> sessionOwner(const std::string& tokenDigest, int64_t notBefore) = 0;

    // Daily reward.
    virtual DailyRecord dailyRecord(int64_t userId) = 0;
    virtual DailyTakeResult takeDailyReward(int64_t userId, int64_t today) = 0;

    // Reward keys.
    /// The player's own keys, `count` of them, made with `makeKey` on first request.
    virtual std::vector<std::string> rewardKeys(int64_t userId, int count,
                                                const std::function<std::string()>& makeKey) = 0;
    virtual RedeemResult redeem(const RedeemRequest& request) = 0;
    /// Uncollected giver rewards, one entry per key that has any.
    virtual std::vector<GiverReward> pendingGiverRewards(int64_t userId) = 0;
    /// The same, marked collected in the same transaction.
    virtual std::vector<GiverReward> collectGiverRewards(int64_t userId, int64_t now) = 0;

    // Suggestions.
    virtual void addSuggestion(int64_t userId, const std::string& text, int64_t now) = 0;
    /// The player's newest `limit` suggestions, newest first.
    virtual std::vector<Suggestion> suggestionsOf(int64_t userId, int limit) = 0;
    virtual std::vector<Suggestion> unansweredSuggestions(int limit) = 0;
    virtual bool replyToSuggestion(int64_t suggestionId, const std::string& reply, int64_t now) = 0;

    // Player activity.
    virtual void recordExitTime(int64_t userId, int64_t now) = 0;
    virtual void setPushToken(int64_t userId, const std::string& pushToken) = 0;
    virtual bool isActivated(int64_t userId) = 0;
    /// Records the install report; false when it had been recorded before.
    virtual bool recordActivation(int64_t userId, const DeviceIds& device, int64_t now) = 0;
    virtual void recordDeviceInfo(const DeviceInfo& info, int64_t now) = 0;

    // Achievements. Reaching is kept once (the first time counts); a claim marks the reward paid, once
    /// per account and achievement however many claims race, and also counts as reaching it.
    virtual void recordAchievements(int64_t userId, const std::vector<int>& ids, int64_t now) = 0;
    /// Every achievement the player has reached, by id.
    virtual std::vector<AchievementRecord> achievements(int64_t userId) = 0;
    virtual ClaimStatus claimAchievement(int64_t userId, int id, int64_t now) = 0;

    // Inner ads (keyed by the advertising identifier).
    virtual void countAdEvent(int appEntry, AdEvent event, int64_t day) = 0;
    virtual void markAppActive(const std::string& idfa, int appEntry, int64_t now) = 0;
    virtual std::set<int> activeApps(const std::string& idfa) = 0;
    /// Apps activated but not yet rewarded, marked rewarded in the same transaction.
    virtual std::vector<int> takeAppRewards(const std::string& idfa, int64_t now) = 0;

    // Battle reports.
    /// Keeps the report unless the account already sent one with its id; false when it had.
    virtual bool addBattleReport(const BattleReportRow& report) = 0;

    // The live view.
    /// Adds the counts to the hours' counts and moves the players' last times forward, in one
    /// transaction (several processes add their own).
    virtual void addActivity(const std::vector<ActivityCount>& counts,
                             const std::vector<PlayerSeen>& seen) = 0;
    /// One of the live view's read-only tallies over `range`.
    virtual TallyRows liveTally(LiveTally tally, const LiveRange& range) = 0;

    // Verification of the records reports carry. A kept report with a record is queued with it, in
    // the same transaction. A verifier takes up to `limit` queued records, and records another took
    // before `staleBefore` without judging (it died); racing verifiers never take the same record
    // (PostgreSQL: FOR UPDATE SKIP LOCKED; SQLite: one writer at a time). A judgement counts only
    // from the verifier that holds the record; false otherwise.
    virtual std::vector<BattleCheck> takeBattleChecks(const std::string& verifier, int limit, int64_t now,
                                                      int64_t staleBefore) = 0;
    virtual bool judgeBattleCheck(int64_t userId, const std::string& reportId, const std::string& verifier,
                                  const CheckResult& result, int64_t now) = 0;
    /// Records not judged yet (queued or held).
    virtual int64_t pendingBattleChecks() = 0;
    /// The newest judged records that did not verify, newest first.
    virtual std::vector<UnverifiedBattle> unverifiedBattles(int limit) = 0;
    /// A day's board: the best `limit` players by the best of their verified battles.
    virtual std::vector<BoardPlace> dailyBoard(int64_t day, BoardKind kind, int limit) = 0;
    /// The player's own place on that board, if any battle of theirs verified that day.
    virtual std::optional<BoardPlace> boardPlace(int64_t day, BoardKind kind, int64_t userId) = 0;
};

}  // namespace zombies::server
