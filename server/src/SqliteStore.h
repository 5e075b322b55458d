#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionPool.h"
#include "GameStore.h"
#include "StoreSchema.h"

namespace zombies::server {

class SqliteConnection;

/// The embedded backend: one SQLite file in write-ahead-log mode, one connection per concurrent
/// request thread (pooled), every statement prepared. The schema carries its version in
/// `PRAGMA user_version` and is created or upgraded when the store opens.
class SqliteStore final : public GameStore {
public:
    /// Opens (creating when missing) the database file; throws StoreError when it cannot.
    /// `busyMilliseconds`: how long an operation waits for another process's write lock before it
    /// gives up with StoreBusy.
    explicit SqliteStore(std::string path, int busyMilliseconds = 5000);
    ~SqliteStore() override;

    static constexpr int kSchemaVersion = kLatestSchemaVersion;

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
    /// Writers of this process queue here, in turn, rather than in SQLite's busy handler, which polls
    /// with sleeps of up to 100 ms; only writers in other processes still meet it.
    std::unique_lock<std::mutex> writing();
    void migrate(SqliteConnection& connection);
    std::unique_ptr<SqliteConnection> open();

    struct SessionOutcome {
        bool done = false;
        std::exception_ptr error;
    };
    struct PendingSession {
        int64_t userId = 0;
        std::string tokenDigest;
        int64_t now = 0;
        int keepPerUser = 0;
        std::shared_ptr<SessionOutcome> outcome;
    };
    void writeSessions(const std::vector<PendingSession>& group);
    void checkpointUntilStopped();

    std::string path_;
    int busyMilliseconds_;
    std::mutex writeMutex_;
    ConnectionPool<SqliteConnection> pool_;
    std::mutex sessionMutex_;
    std::condition_variable sessionWritten_;
    std::vector<PendingSession> sessionQueue_;
    bool sessionWriting_ = false;
    // Copies the write-ahead log into the file in the background, so no request waits for the disk
    // flushes a checkpoint makes.
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace zombies::server
