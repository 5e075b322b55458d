#include "PostgresStore.h"

#include <algorithm>
#include <map>

#include "BoardQueries.h"
#include "PostgresConnection.h"
#include "StoreError.h"
#include "StoreSchema.h"

namespace zombies::server {

namespace {

const SchemaDialect kDialect{"BIGSERIAL PRIMARY KEY", "BIGSERIAL PRIMARY KEY", "BIGINT",
                             "\n    id BIGSERIAL UNIQUE,", "UPDATE schema_version SET version = "};

// Any number, the same in every process: the lock the schema migration holds.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7336457110001)";

Account readAccount(const PgResult& r, int row = 0) {
    return {r.integer(row, 0), r.text(row, 1), r.text(row, 2), r.text(row, 3),
            static_cast<int>(r.integer(row, 4))};
}

std::optional<Account> findByDeviceKey(PostgresConnection& c, const std::string& key) {
    PgResult r = c.run("SELECT id, username, ifa, mac, channel FROM accounts WHERE device_key = $1",
                       PgParams().add(key));
    if (r.rows() == 0) return std::nullopt;
    return readAccount(r);
}

std::vector<Suggestion> readSuggestions(const PgResult& r) {
    std::vector<Suggestion> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back({r.integer(i, 0), r.integer(i, 1), r.text(i, 2), r.text(i, 3), r.integer(i, 4)});
    return out;
}

}  // namespace

bool PostgresStore::isAddress(const std::string& text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

PostgresStore::PostgresStore(std::string url, int lockMilliseconds)
    : url_(std::move(url)),
      lockMilliseconds_(lockMilliseconds),
      pool_([this] { return std::make_unique<PostgresConnection>(url_, lockMilliseconds_); }),
      sessionPool_([this] {
          auto connection = std::make_unique<PostgresConnection>(url_, lockMilliseconds_);
          connection->execute("SET synchronous_commit TO OFF");
          return connection;
      }) {
    auto connection = std::make_unique<PostgresConnection>(url_, lockMilliseconds_);
    migrate(*connection);
    pool_.keep(std::move(connection));
}

PostgresStore::~PostgresStore() = default;

void PostgresStore::migrate(PostgresConnection& c) {
    // Several processes may start at once on an empty database: the lock makes them take turns, and
    // each reads the version only once it holds the lock.
    PgTransaction tx(c);
    c.execute(kMigrationLock);
    c.execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    PgResult r = c.run("SELECT version FROM schema_version");
    int64_t version = 0;
    if (r.rows() == 0) {
        c.execute("INSERT INTO schema_version(version) VALUES(0)");
    } else {
        version = r.integer(0, 0);
    }
    if (version > kSchemaVersion) {
        throw StoreError("[PostgresStore] the database has schema version " + std::to_string(version) +
                         ", newer than this server's " + std::to_string(kSchemaVersion) +
                         "; run a newer zombies-server");
    }
    for (int step = static_cast<int>(version) + 1; step <= kSchemaVersion; ++step)
        c.execute(schemaStep(step, kDialect).c_str());
    tx.commit();
}

// The insert claims the device and the name at once; when it claims nothing, either the device has
// its account (returned) or the random name was taken (another is drawn).
CreateResult PostgresStore::createAccount(const DeviceIds& device, int channel, int64_t now,
                                          const std::function<std::string()>& makeUsername) {
    const std::string key = device.deviceKey();
    if (key.empty()) throw StoreError("[PostgresStore] an account needs a device identifier");
    auto c = pool_.lease();
    if (auto existing = findByDeviceKey(*c, key)) return {CreateStatus::Existing, *existing};
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name = makeUsername();
        PgResult r = c->run(
            "INSERT INTO accounts(username, device_key, ifa, mac, channel, created) "
            "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING RETURNING id",
            PgParams().add(name).add(key).add(device.ifa).add(device.mac).add(int64_t{channel}).add(now));
        if (r.rows() == 1)
            return {CreateStatus::Created, {r.integer(0, 0), name, device.ifa, device.mac, channel}};
        if (auto existing = findByDeviceKey(*c, key)) return {CreateStatus::Existing, *existing};
    }
    throw StoreError("[PostgresStore] could not find a free account name");
}

std::optional<Account> PostgresStore::accountByName(const std::string& username) {
    auto c = pool_.lease();
    PgResult r = c->run("SELECT id, username, ifa, mac, channel FROM accounts WHERE username = $1",
                        PgParams().add(username));
    if (r.rows() == 0) return std::nullopt;
    return readAccount(r);
}

std::optional<Account> PostgresStore::accountByDevice(const DeviceIds& device) {
    const std::string key = device.deviceKey();
    if (key.empty()) return std::nullopt;
    auto c = pool_.lease();
    return findByDeviceKey(*c, key);
}

// One statement: the new session goes in and all but the newest keepPerUser - 1 older ones go out (the
// delete sees the table as it was before the insert).
// A session need not survive a crash of the database (the game logs in at every start), so its commit
// does not wait for the log flush: a login costs no disk wait, payouts keep theirs.
void PostgresStore::addSession(int64_t userId, const std::string& tokenDigest, int64_t now, int keepPerUser) {
    auto c = sessionPool_.lease();
    c->run(
        "WITH added AS (INSERT INTO sessions(token_digest, user_id, created) VALUES($1, $2, $3)) "
        "DELETE FROM sessions WHERE user_id = $2 AND id NOT IN (SELECT id FROM sessions WHERE user_id = $2 "
        "ORDER BY created DESC, id DESC LIMIT $4)",
        PgParams().add(tokenDigest).add(userId).add(now).add(int64_t{std::max(0, keepPerUser - 1)}));
}

std::optional<int64_t> PostgresStore::sessionOwner(const std::string& tokenDigest, int64_t notBefore) {
    auto c = pool_.lease();
    PgResult r = c->run("SELECT user_id FROM sessions WHERE token_digest = $1 AND created >= $2",
                        PgParams().add(tokenDigest).add(notBefore));
    if (r.rows() == 0) return std::nullopt;
    return r.integer(0, 0);
}

DailyRecord PostgresStore::dailyRecord(int64_t userId) {
    auto c = pool_.lease();
    PgResult r = c->run("SELECT last_day, run FROM daily_rewards WHERE user_id = $1", PgParams().add(userId));
    if (r.rows() == 0) return {};
    return {r.integer(0, 0), r.integer(0, 1)};
}

// The upsert locks the player's row and re-checks "not taken today" on the newest version of it, so
// of racing requests exactly one updates. A last day at or after today (also a clock set back) means
// today is already taken.
DailyTakeResult PostgresStore::takeDailyReward(int64_t userId, int64_t today) {
    // Asking again the same day is the common case: a read answers it. The upsert would lock the row,
    // and a row lock is a write that waits for the log flush at commit.
    if (DailyRecord known = dailyRecord(userId); known.lastDay && *known.lastDay >= today)
        return {false, known.run};
    auto c = pool_.lease();
    PgResult r = c->run(
        "INSERT INTO daily_rewards AS d(user_id, last_day, run) VALUES($1, $2, 1) "
        "ON CONFLICT(user_id) DO UPDATE SET run = CASE WHEN d.last_day = $2 - 1 THEN d.run + 1 ELSE 1 END, "
        "last_day = $2 WHERE d.last_day < $2 RETURNING run",
        PgParams().add(userId).add(today));
    if (r.rows() == 1) return {true, r.integer(0, 0)};
    PgResult now = c->run("SELECT run FROM daily_rewards WHERE user_id = $1", PgParams().add(userId));
    return {false, now.rows() ? now.integer(0, 0) : 0};
}

std::vector<std::string> PostgresStore::rewardKeys(int64_t userId, int count,
                                                   const std::function<std::string()>& makeKey) {
    auto c = pool_.lease();
    auto readKeys = [&] {
        PgResult r = c->run("SELECT reward_key FROM reward_keys WHERE owner = $1 ORDER BY slot LIMIT $2",
                            PgParams().add(userId).add(int64_t{count}));
        std::vector<std::string> keys;
        for (int i = 0; i < r.rows(); ++i) keys.push_back(r.text(i, 0));
        return keys;
    };
    auto keys = readKeys();
    if (static_cast<int>(keys.size()) >= count) return keys;

    // The account row's lock makes racing first requests take turns; the second finds the keys made.
    PgTransaction tx(*c);
    c->run("SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", PgParams().add(userId));
    keys = readKeys();
    for (int slot = static_cast<int>(keys.size()); slot < count; ++slot) {
        for (int attempt = 0;; ++attempt) {
            if (attempt == 8) throw StoreError("[PostgresStore] could not find a free reward key");
            std::string key = makeKey();
            PgResult r = c->run(
                "INSERT INTO reward_keys(reward_key, owner, slot) VALUES($1, $2, $3) "
                "ON CONFLICT(reward_key) DO NOTHING RETURNING 1",
                PgParams().add(key).add(userId).add(int64_t{slot}));
            if (r.rows() == 1) {
                keys.push_back(key);
                break;
            }
        }
    }
    tx.commit();
    return keys;
}

// The redemption row's primary key (code, redeemer) makes a second redemption of the same code by the
// same player insert nothing. A campaign with a cap also takes the code's lock, so counting and adding
// cannot interleave with another process doing the same.
RedeemResult PostgresStore::redeem(const RedeemRequest& r) {
    auto c = pool_.lease();
    std::optional<int64_t> giver;
    if (!r.campaign) {
        PgResult owner =
            c->run("SELECT owner FROM reward_keys WHERE reward_key = $1", PgParams().add(r.code));
        if (owner.rows() == 0) return {RedeemStatus::Unknown};
        giver = owner.integer(0, 0);
        if (*giver == r.redeemerId) return {RedeemStatus::OwnKey};
    }
    PgParams insert;
    insert.add(r.code).add(r.redeemerId);
    if (giver) {
        insert.add(*giver).add(r.money).add(r.diamond).add(r.giverMoney).add(r.giverDiamond);
    } else {
        insert.addNull().add(r.money).add(r.diamond).add(int64_t{0}).add(int64_t{0});
    }
    insert.add(r.now);
    const char* const kInsert =
        "INSERT INTO redemptions(code, redeemer, giver, money, diamond, giver_money, giver_diamond, created) "
        "VALUES($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING RETURNING 1";

    if (r.campaign && r.campaign->maxRedeemers > 0) {
        PgTransaction tx(*c);
        c->run("SELECT pg_advisory_xact_lock(hashtextextended('redeem:' || $1, 0))", PgParams().add(r.code));
        PgResult already = c->run("SELECT 1 FROM redemptions WHERE code = $1 AND redeemer = $2",
                                  PgParams().add(r.code).add(r.redeemerId));
        if (already.rows() > 0) return {RedeemStatus::AlreadyRedeemed};
        PgResult used = c->run("SELECT COUNT(*) FROM redemptions WHERE code = $1", PgParams().add(r.code));
        if (used.integer(0, 0) >= r.campaign->maxRedeemers) return {RedeemStatus::Exhausted};
        c->run(kInsert, insert);
        tx.commit();
        return {RedeemStatus::Paid, r.money, r.diamond};
    }
    PgResult added = c->run(kInsert, insert);
    if (added.rows() == 0) return {RedeemStatus::AlreadyRedeemed};
    return {RedeemStatus::Paid, r.money, r.diamond};
}

std::vector<GiverReward> PostgresStore::pendingGiverRewards(int64_t userId) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "SELECT code, SUM(giver_money)::BIGINT, SUM(giver_diamond)::BIGINT FROM redemptions "
        "WHERE giver = $1 AND collected IS NULL GROUP BY code ORDER BY code COLLATE \"C\"",
        PgParams().add(userId));
    std::vector<GiverReward> out;
    for (int i = 0; i < r.rows(); ++i) out.push_back({r.text(i, 0), r.integer(i, 1), r.integer(i, 2)});
    return out;
}

// One update marks and returns what it marked: a racing collect waits for the row locks and then finds
// the rows collected, so each redemption is paid to its giver once.
std::vector<GiverReward> PostgresStore::collectGiverRewards(int64_t userId, int64_t now) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "UPDATE redemptions SET collected = $1 WHERE giver = $2 AND collected IS NULL "
        "RETURNING code, giver_money, giver_diamond",
        PgParams().add(now).add(userId));
    std::map<std::string, GiverReward> byKey;
    for (int i = 0; i < r.rows(); ++i) {
        GiverReward& g = byKey[r.text(i, 0)];
        g.key = r.text(i, 0);
        g.money += r.integer(i, 1);
        g.diamond += r.integer(i, 2);
    }
    std::vector<GiverReward> out;
    for (auto& [key, reward] : byKey) out.push_back(reward);
    return out;
}

void PostgresStore::addSuggestion(int64_t userId, const std::string& text, int64_t now) {
    auto c = pool_.lease();
    c->run("INSERT INTO suggestions(user_id, text, created) VALUES($1, $2, $3)",
           PgParams().add(userId).add(text).add(now));
}

std::vector<Suggestion> PostgresStore::suggestionsOf(int64_t userId, int limit) {
    auto c = pool_.lease();
    return readSuggestions(
        c->run("SELECT id, user_id, text, reply, created FROM suggestions WHERE user_id = $1 ORDER BY id "
               "DESC LIMIT $2",
               PgParams().add(userId).add(int64_t{limit})));
}

std::vector<Suggestion> PostgresStore::unansweredSuggestions(int limit) {
    auto c = pool_.lease();
    return readSuggestions(c->run(
        "SELECT id, user_id, text, reply, created FROM suggestions WHERE reply = '' ORDER BY id LIMIT $1",
        PgParams().add(int64_t{limit})));
}

bool PostgresStore::replyToSuggestion(int64_t suggestionId, const std::string& reply, int64_t now) {
    auto c = pool_.lease();
    return c->run("UPDATE suggestions SET reply = $1, replied = $2 WHERE id = $3",
                  PgParams().add(reply).add(now).add(suggestionId))
               .affected() > 0;
}

void PostgresStore::recordExitTime(int64_t userId, int64_t now) {
    auto c = pool_.lease();
    c->run("UPDATE accounts SET exit_time = $1 WHERE id = $2", PgParams().add(now).add(userId));
}

void PostgresStore::setPushToken(int64_t userId, const std::string& pushToken) {
    auto c = pool_.lease();
    c->run("UPDATE accounts SET push_token = $1 WHERE id = $2", PgParams().add(pushToken).add(userId));
}

bool PostgresStore::isActivated(int64_t userId) {
    auto c = pool_.lease();
    PgResult r = c->run("SELECT activated IS NOT NULL FROM accounts WHERE id = $1", PgParams().add(userId));
    return r.rows() == 1 && r.text(0, 0) == "t";
}

void PostgresStore::recordAchievements(int64_t userId, const std::vector<int>& ids, int64_t now) {
    auto c = pool_.lease();
    for (int id : ids) {
        c->run(
            "INSERT INTO achievements(user_id, achievement_id, reached) VALUES($1, $2, $3) "
            "ON CONFLICT(user_id, achievement_id) DO NOTHING",
            PgParams().add(userId).add(int64_t{id}).add(now));
    }
}

std::vector<AchievementRecord> PostgresStore::achievements(int64_t userId) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "SELECT achievement_id, CASE WHEN claimed IS NULL THEN 0 ELSE 1 END FROM achievements "
        "WHERE user_id = $1 ORDER BY achievement_id",
        PgParams().add(userId));
    std::vector<AchievementRecord> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back({static_cast<int>(r.integer(i, 0)), r.integer(i, 1) != 0});
    return out;
}

// The upsert locks the row and re-checks "not claimed" on its newest version, so of racing claims
// exactly one writes (and answers a row); the others see it claimed and change nothing.
ClaimStatus PostgresStore::claimAchievement(int64_t userId, int id, int64_t now) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "INSERT INTO achievements AS a(user_id, achievement_id, reached, claimed) VALUES($1, $2, $3, $3) "
        "ON CONFLICT(user_id, achievement_id) DO UPDATE SET claimed = $3 WHERE a.claimed IS NULL RETURNING 1",
        PgParams().add(userId).add(int64_t{id}).add(now));
    return r.rows() == 1 ? ClaimStatus::Claimed : ClaimStatus::AlreadyClaimed;
}

bool PostgresStore::recordActivation(int64_t userId, const DeviceIds&, int64_t now) {
    auto c = pool_.lease();
    return c->run("UPDATE accounts SET activated = $1 WHERE id = $2 AND activated IS NULL",
                  PgParams().add(now).add(userId))
               .affected() > 0;
}

void PostgresStore::recordDeviceInfo(const DeviceInfo& d, int64_t now) {
    auto c = pool_.lease();
    c->run(
        "INSERT INTO device_reports(android_version, cpu_abi, cpu_name, cpu_num, factory, memory_avail, "
        "memory_total, model, created) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)",
        PgParams()
            .add(d.androidVersion)
            .add(d.cpuAbi)
            .add(d.cpuName)
            .add(d.cpuNum)
            .add(d.factory)
            .add(d.memoryAvail)
            .add(d.memoryTotal)
            .add(d.model)
            .add(now));
}

void PostgresStore::countAdEvent(int appEntry, AdEvent event, int64_t day) {
    auto c = pool_.lease();
    c->run(
        "INSERT INTO ad_events AS e(app_entry, event, day, count) VALUES($1, $2, $3, 1) "
        "ON CONFLICT(app_entry, event, day) DO UPDATE SET count = e.count + 1",
        PgParams().add(int64_t{appEntry}).add(static_cast<int64_t>(event)).add(day));
}

void PostgresStore::markAppActive(const std::string& idfa, int appEntry, int64_t now) {
    auto c = pool_.lease();
    c->run(
        "INSERT INTO app_activations(idfa, app_entry, activated) VALUES($1, $2, $3) "
        "ON CONFLICT(idfa, app_entry) DO NOTHING",
        PgParams().add(idfa).add(int64_t{appEntry}).add(now));
}

std::set<int> PostgresStore::activeApps(const std::string& idfa) {
    auto c = pool_.lease();
    PgResult r = c->run("SELECT app_entry FROM app_activations WHERE idfa = $1", PgParams().add(idfa));
    std::set<int> out;
    for (int i = 0; i < r.rows(); ++i) out.insert(static_cast<int>(r.integer(i, 0)));
    return out;
}

// Marks and returns in one statement, so racing requests reward each app once.
std::vector<int> PostgresStore::takeAppRewards(const std::string& idfa, int64_t now) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "UPDATE app_activations SET rewarded = $1 WHERE idfa = $2 AND rewarded IS NULL RETURNING app_entry",
        PgParams().add(now).add(idfa));
    std::vector<int> entries;
    for (int i = 0; i < r.rows(); ++i) entries.push_back(static_cast<int>(r.integer(i, 0)));
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool PostgresStore::addBattleReport(const BattleReportRow& r) {
    auto c = pool_.lease();
    PgTransaction tx(*c);
    PgResult result = c->run(
        "INSERT INTO battle_reports(user_id, report_id, scene, level, shots, spent, won_drops, won_level, "
        "won_gift, won_minigame, seconds, ended_at, build, record, received) "
        "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15) "
        "ON CONFLICT(user_id, report_id) DO NOTHING RETURNING 1",
        PgParams()
            .add(r.userId)
            .add(r.reportId)
            .add(r.scene)
            .add(r.level)
            .add(r.shots)
            .add(r.spent)
            .add(r.wonDrops)
            .add(r.wonLevel)
            .add(r.wonGift)
            .add(r.wonMiniGame)
            .add(r.seconds)
            .add(r.endedAt)
            .add(r.build)
            .add(r.record)
            .add(r.received));
    const bool kept = result.rows() == 1;
    if (kept && !r.record.empty())
        c->run("INSERT INTO battle_checks(user_id, report_id, day, state) VALUES($1, $2, $3, 'queued')",
               PgParams().add(r.userId).add(r.reportId).add(r.day));
    tx.commit();
    return kept;
}

// The rows are locked as they are chosen and rows another verifier holds locked are passed over,
// so verifiers racing on one database each take records of their own.
std::vector<BattleCheck> PostgresStore::takeBattleChecks(const std::string& verifier, int limit, int64_t now,
                                                         int64_t staleBefore) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "WITH chosen AS (SELECT user_id, report_id FROM battle_checks "
        "WHERE state = 'queued' OR (state = 'taken' AND taken_at < $3) "
        "ORDER BY day, user_id, report_id LIMIT $4 FOR UPDATE SKIP LOCKED) "
        "UPDATE battle_checks c SET state = 'taken', taken_by = $1, taken_at = $2 FROM chosen, "
        "battle_reports r "
        "WHERE c.user_id = chosen.user_id AND c.report_id = chosen.report_id "
        "AND r.user_id = c.user_id AND r.report_id = c.report_id "
        "RETURNING c.user_id, c.report_id, r.build, r.record, r.spent, "
        "r.won_drops + r.won_level + r.won_gift + r.won_minigame",
        PgParams().add(verifier).add(now).add(staleBefore).add(int64_t{limit}));
    std::vector<BattleCheck> taken;
    for (int i = 0; i < r.rows(); ++i)
        taken.push_back(
            {r.integer(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.integer(i, 4), r.integer(i, 5)});
    return taken;
}

bool PostgresStore::judgeBattleCheck(int64_t userId, const std::string& reportId, const std::string& verifier,
                                     const CheckResult& result, int64_t now) {
    auto c = pool_.lease();
    PgParams params;
    params.add(std::string(checkVerdictName(result.verdict))).add(now);
    if (result.partedAt >= 0)
        params.add(result.partedAt);
    else
        params.addNull();
    params.add(result.why).add(result.won).add(result.biggestCatch).add(userId).add(reportId).add(verifier);
    return c->run(
                "UPDATE battle_checks SET state = $1, judged = $2, parted_at = $3, why = $4, won = $5, "
                "biggest_catch = $6 WHERE user_id = $7 AND report_id = $8 AND state = 'taken' AND taken_by = "
                "$9",
                params)
               .affected() > 0;
}

int64_t PostgresStore::pendingBattleChecks() {
    auto c = pool_.lease();
    PgResult r = c->run("SELECT COUNT(*) FROM battle_checks WHERE state IN ('queued', 'taken')");
    return r.rows() == 1 ? r.integer(0, 0) : 0;
}

std::vector<UnverifiedBattle> PostgresStore::unverifiedBattles(int limit) {
    auto c = pool_.lease();
    PgResult r = c->run(
        "SELECT user_id, report_id, state, parted_at, why, judged FROM battle_checks "
        "WHERE state IN ('parted', 'unreplayable') ORDER BY judged DESC, user_id, report_id LIMIT $1",
        PgParams().add(int64_t{limit}));
    std::vector<UnverifiedBattle> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back({r.integer(i, 0), r.text(i, 1),
                       r.text(i, 2) == "parted" ? CheckVerdict::Parted : CheckVerdict::Unreplayable,
                       r.isNull(i, 3) ? -1 : r.integer(i, 3), r.text(i, 4), r.integer(i, 5)});
    return out;
}

std::vector<BoardPlace> PostgresStore::dailyBoard(int64_t day, BoardKind kind, int limit) {
    auto c = pool_.lease();
    PgResult r = c->run(boardQuery(kind, false), PgParams().add(day).add(int64_t{limit}));
    std::vector<BoardPlace> out;
    for (int i = 0; i < r.rows(); ++i) out.push_back({i + 1, r.integer(i, 0), r.text(i, 1), r.integer(i, 2)});
    return out;
}

std::optional<BoardPlace> PostgresStore::boardPlace(int64_t day, BoardKind kind, int64_t userId) {
    auto c = pool_.lease();
    PgResult r = c->run(boardPlaceQuery(kind, false), PgParams().add(day).add(userId));
    if (r.rows() != 1) return std::nullopt;
    return BoardPlace{r.integer(0, 0), userId, r.text(0, 1), r.integer(0, 2)};
}

void PostgresStore::addActivity(const std::vector<ActivityCount>& counts,
                                const std::vector<PlayerSeen>& seen) {
    if (counts.empty() && seen.empty()) return;
    auto c = pool_.lease();
    PgTransaction tx(*c);
    for (const ActivityCount& a : counts) {
        c->run(
            "INSERT INTO activity_counts(hour, kind, count) VALUES($1, $2, $3) ON CONFLICT(hour, kind) "
            "DO UPDATE SET count = activity_counts.count + excluded.count",
            PgParams().add(a.hour).add(a.kind).add(a.count));
    }
    for (const PlayerSeen& p : seen) {
        c->run(
            "INSERT INTO player_days(day, user_id, last_seen) VALUES($1, $2, $3) ON CONFLICT(day, user_id) "
            "DO UPDATE SET last_seen = GREATEST(player_days.last_seen, excluded.last_seen)",
            PgParams().add(p.day).add(p.userId).add(p.lastSeen));
    }
    tx.commit();
}

TallyRows PostgresStore::liveTally(LiveTally tally, const LiveRange& range) {
    auto c = pool_.lease();
    PgParams params;
    for (int64_t value : liveTallyValues(tally, range)) params.add(value);
    PgResult r = c->run(liveTallySqlNumbered(tally), params);
    TallyRows rows;
    for (int i = 0; i < r.rows(); ++i) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < r.columns(); ++column) row.push_back(r.text(i, column));
    }
    return rows;
}

}  // namespace zombies::server
