#pragma once

#include <string>
#include <vector>

#include "ConnectionPool.h"
#include "GameStore.h"
#include "StoreSchema.h"

namespace zombies::server {

class PostgresConnection;

/// The shared backend: a PostgreSQL database that several server processes use at once. One pooled
/// connection per concurrent request thread, every statement prepared with its values bound. Each
/// read-modify-write is one statement whose row locks make racing requests (in any process) pay once,
/// or one transaction that locks what it reads. The schema carries the same version numbers as the
/// embedded backend's, in the table schema_version, and is created or upgraded when the store opens.
class PostgresStore final : public GameStore {
public:
    /// Connects to `url` (postgresql://user@host:port/database?options) and migrates the schema;
    /// throws StoreError when it cannot.
    explicit PostgresStore(std::string url, int lockMilliseconds = 5000);
    ~PostgresStore() override;

    static constexpr int kSchemaVersion = kLatestSchemaVersion;
    static bool isAddress(const std::string& text);

    CreateResult createAccount(const DeviceIds& device, int channel, int64_t now,
                               const std::function<std::string()>& makeUsername) override;
    std::optional<Account> accountByName(const std::string& username) override;
    std::optional<Account> accountByDevice(const DeviceIds& device) override;

    void addSession(int64_t userId, const std::string& tokenDigest, int64_t now, int keepPerUser) override;
    std::optional<int64_t> sessionOwner(const std::string& tokenDigest, int64_t notBefore) override;

    DailyRecord dailyRecord(int64_t userId) override;
    DailyTakeResult takeDailyReward(int64_t userId, int64_t today) override;

    std::vector<std::string> rewardKeys(int64_t userId, int count,
                                        const std::function<std::string()>& makeKey) override;
    RedeemResult redeem(const RedeemRequest& request) override;
    std::vector<GiverReward> pendingGiverRewards(int64_t userId) override;
    std::vector<GiverReward> collectGiverRewards(int64_t userId, int64_t now) override;

    void addSuggestion(int64_t userId, const std::string& text, int64_t now) override;
    std::vector<Suggestion> suggestionsOf(int64_t userId, int limit) override;
    std::vector<Suggestion> unansweredSuggestions(int limit) override;
    bool replyToSuggestion(int64_t suggestionId, const std::string& reply, int64_t now) override;

    void recordExitTime(int64_t userId, int64_t now) override;
    void setPushToken(int64_t userId, const std::string& pushToken) override;
    bool isActivated(int64_t userId) override;
    bool recordActivation(int64_t userId, const DeviceIds& device, int64_t now) override;
    void recordDeviceInfo(const DeviceInfo& info, int64_t now) override;

    void recordAchievements(int64_t userId, const std::vector<int>& ids, int64_t now) override;
    std::vector<AchievementRecord> achievements(int64_t userId) override;
    ClaimStatus claimAchievement(int64_t userId, int id, int64_t now) override;

    void countAdEvent(int appEntry, AdEvent event, int64_t day) override;
    void markAppActive(const std::string& idfa, int appEntry, int64_t now) override;
    std::set<int> activeApps(const std::string& idfa) override;
    std::vector<int> takeAppRewards(const std::string& idfa, int64_t now) override;

    bool addBattleReport(const BattleReportRow& report) override;
    std::vector<BattleCheck> takeBattleChecks(const std::string& verifier, int limit, int64_t now,
                                              int64_t staleBefore) override;
    bool judgeBattleCheck(int64_t userId, const std::string& reportId, const std::string& verifier,
                          const CheckResult& result, int64_t now) override;
    int64_t pendingBattleChecks() override;
    std::vector<UnverifiedBattle> unverifiedBattles(int limit) override;
    std::vector<BoardPlace> dailyBoard(int64_t day, BoardKind kind, int limit) override;
    std::optional<BoardPlace> boardPlace(int64_t day, BoardKind kind, int64_t userId) override;

    void addActivity(const std::vector<ActivityCount>& counts, const std::vector<PlayerSeen>& seen) override;
    TallyRows liveTally(LiveTally tally, const LiveRange& range) override;

private:
    void migrate(PostgresConnection& connection);

    std::string url_;
    int lockMilliseconds_;
    ConnectionPool<PostgresConnection> pool_;
    // Connections whose commits do not wait for the log flush, for session rows alone: a login is then
    // one round trip, with no transaction around it to switch the setting for one commit.
    ConnectionPool<PostgresConnection> sessionPool_;
};

}  // namespace zombies::server
