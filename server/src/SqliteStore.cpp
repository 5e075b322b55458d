#include "SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "BoardQueries.h"
#include "SqliteConnection.h"
#include "StoreBusy.h"
#include "StoreError.h"
#include "StoreSchema.h"

namespace zombies::server {

namespace {

const SchemaDialect kDialect{"INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER PRIMARY KEY", "INTEGER", "",
                             "PRAGMA user_version = "};

// Reads by position: the SELECT must list id, username, ifa, mac, channel in that order, and
// step() must just have returned true.
Account readAccount(SqliteQuery& q) {
    Account a;
    a.id = q.columnInt(0);
    a.username = q.columnText(1);
    a.ifa = q.columnText(2);
    a.mac = q.columnText(3);
    a.channel = static_cast<int>(q.columnInt(4));
    return a;
}

std::optional<Account> findByDeviceKey(SqliteConnection& c, const std::string& key) {
    SqliteQuery q(c.statement("SELECT id, username, ifa, mac, channel FROM accounts WHERE device_key = ?"));
    q.bind(1, key);
    if (!q.step()) return std::nullopt;
    return readAccount(q);
}

bool usernameTaken(SqliteConnection& c, const std::string& name) {
    SqliteQuery q(c.statement("SELECT 1 FROM accounts WHERE username = ?"));
    q.bind(1, name);
    return q.step();
}

// Gives one entry per code, summed over its uncollected redemptions: two rows for a code with
// giver_money 10 and 15 come back as a single 25. Inside a transaction it sees the same rows that
// collectGiverRewards then marks.
std::vector<GiverReward> readPending(SqliteConnection& c, int64_t userId) {
    SqliteQuery q(
        c.statement("SELECT code, SUM(giver_money), SUM(giver_diamond) FROM redemptions "
                    "WHERE giver = ? AND collected IS NULL GROUP BY code ORDER BY code"));
    q.bind(1, userId);
    std::vector<GiverReward> out;
    while (q.step()) out.push_back({q.columnText(0), q.columnInt(1), q.columnInt(2)});
    return out;
}

// Expects the columns id, user_id, text, reply, created in that order and keeps the order of the
// rows, so sorting is up to the caller's SQL.
std::vector<Suggestion> readSuggestions(SqliteQuery& q) {
    std::vector<Suggestion> out;
    while (q.step()) {
        out.push_back({q.columnInt(0), q.columnInt(1), q.columnText(2), q.columnText(3), q.columnInt(4)});
    }
    return out;
}

}  // namespace

// The pool's factory calls open(), which reads path_ and busyMilliseconds_; both are declared
// before pool_ in the class, so they are set before the factory can run.
SqliteStore::SqliteStore(std::string path, int busyMilliseconds)
    : path_(std::move(path)), busyMilliseconds_(busyMilliseconds), pool_([this] { return open(); }) {
    // Processes starting together on a new file race to switch it to WAL and to create the schema;
    // switching the journal can fail at once with "database is locked" instead of waiting, so the
    // loser tries again until the winner is done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (int attempt = 0;; ++attempt) {
        try {
            auto connection = open();
            // WAL lets readers proceed while one writer holds the lock; it is a property of the file.
            connection->execute("PRAGMA journal_mode = WAL");
            migrate(*connection);
            pool_.keep(std::move(connection));
            // Started last, once nothing else in the attempt can fail: a constructor that throws
            // runs no destructor to join the thread, and destroying a joinable std::thread
            // terminates the process.
            checkpointer_ = std::thread([this] { checkpointUntilStopped(); });
            return;
        } catch (const StoreBusy&) {
            // Only a busy file is retried; other errors leave at once. The pause is 5 ms after the
            // first failure, grows by 5 ms a round and stays at 105 ms from attempt 20 on. The
            // deadline is looked at only after a failure, so an attempt under way is never cut
            // short.
            if (std::chrono::steady_clock::now() > deadline) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + 5 * std::min(attempt, 20)));
        }
    }
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(checkpointMutex_);
        // Set under the mutex, so the change cannot slip in between the checkpointer's test of the
        // flag and its wait, where the wake-up would be lost. The checkpointer holds this mutex
        // while it works, so shutdown waits for a round in progress.
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
}

// Makes the connections for the pool, the constructor and the checkpointer alike. The
// autocheckpoint limit belongs to a connection and not to the file, so it has to be set on each
// new one.
std::unique_ptr<SqliteConnection> SqliteStore::open() {
    auto connection = std::make_unique<SqliteConnection>(path_, busyMilliseconds_);
    // The background checkpointer keeps the log short; a commit checkpoints by itself only when the
    // log has grown far beyond that (about 80 MB), as a safety net.
    connection->execute("PRAGMA wal_autocheckpoint = 20000");
    return connection;
}

void SqliteStore::checkpointUntilStopped() {
    std::unique_ptr<SqliteConnection> connection;
    std::unique_lock lock(checkpointMutex_);
    // wait_for returns the flag: false after 500 ms without a stop, which runs one round, and true
    // as soon as the destructor asks for the end. A checkpoint that could not copy everything is
    // simply followed by the next round.
    while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping_; })) {
        try {
            if (!connection) connection = open();
            // Passive: copies what no reader still needs and never blocks a writer or a reader.
            sqlite3_wal_checkpoint_v2(connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        } catch (const StoreError&) {
            connection.reset();  // tried again at the next round
        }
    }
}

void SqliteStore::migrate(SqliteConnection& c) {
    SqliteTransaction tx(c);
    int64_t version = 0;
    {
        SqliteQuery q(c.statement("PRAGMA user_version"));
        if (q.step()) version = q.columnInt(0);
    }
    if (version > kSchemaVersion) {
        throw StoreError("[SqliteStore] the database " + path_ + " has schema version " +
                         std::to_string(version) + ", newer than this server's " +
                         std::to_string(kSchemaVersion) + "; run a newer zombies-server");
    }
    for (int step = static_cast<int>(version) + 1; step <= kSchemaVersion; ++step)
        c.execute(schemaStep(step, kDialect).c_str());
    tx.commit();
}

// The lock lasts as long as the returned object, so callers must keep it in a variable. The mutex
// is not recursive: a method holding it must not call another that writes. Callers lease their
// connection first, so no thread holds up other writers while it waits for the pool.
std::unique_lock<std::mutex> SqliteStore::writing() {
    return std::unique_lock(writeMutex_);
}

CreateResult SqliteStore::createAccount(const DeviceIds& device, int channel, int64_t now,
                                        const std::function<std::string()>& makeUsername) {
    const std::string key = device.deviceKey();
    if (key.empty()) throw StoreError("[SqliteStore] an account needs a device identifier");
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    // Looked up under the write lock, so two simultaneous requests from one device give one
    // Created and one Existing rather than a clash on the unique device_key.
    if (auto existing = findByDeviceKey(*c, key)) return {CreateStatus::Existing, *existing};
    std::string name = makeUsername();
    for (int attempt = 0; usernameTaken(*c, name); ++attempt) {
        // Nine names are tried in all: the first one and the eight made for attempts 0 to 7.
        // Nothing has been inserted when this throws.
        if (attempt == 8) throw StoreError("[SqliteStore] could not find a free account name");
        name = makeUsername();
    }
    {
        SqliteQuery q(
            c->statement("INSERT INTO accounts(username, device_key, ifa, mac, channel, created) VALUES(?, "
                         "?, ?, ?, ?, ?)"));
        q.bind(1, name).bind(2, key).bind(3, device.ifa).bind(4, device.mac).bind(5, int64_t{channel});
        q.bind(6, now).run();
    }
    // The last row id is kept per connection, so inserts on other connections cannot disturb it;
    // it has to be read before this connection inserts anything else.
    Account account{sqlite3_last_insert_rowid(c->handle()), name, device.ifa, device.mac, channel};
    tx.commit();
    return {CreateStatus::Created, account};
}

std::optional<Account> SqliteStore::accountByName(const std::string& username) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement("SELECT id, username, ifa, mac, channel FROM accounts WHERE username = ?"));
    q.bind(1, username);
    if (!q.step()) return std::nullopt;
    return readAccount(q);
}

std::optional<Account> SqliteStore::accountByDevice(const DeviceIds& device) {
    const std::string key = device.deviceKey();
    // A device without identifiers matches no account, whereas createAccount refuses it with an
    // error.
    if (key.empty()) return std::nullopt;
    auto c = pool_.lease();
    return findByDeviceKey(*c, key);
}

// Logins that arrive together share one transaction (group commit): the first to find no write under
// way writes every session queued by then, the others wait for the commit that holds theirs. Under
// many logins at once this hands the write lock on once per group instead of once per login.
void SqliteStore::addSession(int64_t userId, const std::string& tokenDigest, int64_t now, int keepPerUser) {
    // Shared between this caller and the queue entry, because another thread may write the entry
    // and then drop its group while this one has yet to read the result. The outcome's fields are
    // read and set under sessionMutex_.
    auto outcome = std::make_shared<SessionOutcome>();
    std::unique_lock lock(sessionMutex_);
    sessionQueue_.push_back({userId, tokenDigest, now, keepPerUser, outcome});
    // A woken thread that is still not done was queued after the last group was taken, and may
    // lead the next one. If B and C queue while A writes {A}, the first of them to wake writes {B,
    // C} and the other finds its outcome done.
    while (!outcome->done) {
        if (sessionWriting_) {
            sessionWritten_.wait(lock);
            continue;
        }
        sessionWriting_ = true;
        std::vector<PendingSession> group;
        // The leader's own entry is in this group: it is not done and no write is under way, so
        // nobody has taken it from the queue. The mutex is then released so that later logins can
        // queue during the write.
        group.swap(sessionQueue_);
        lock.unlock();
        std::exception_ptr error;
        try {
            writeSessions(group);
        } catch (...) {
            // Caught rather than passed on, since sessionWriting_ must be cleared and the waiters
            // woken even on failure; otherwise they would wait forever. The group shares one
            // transaction, so one failure fails each login in it.
            error = std::current_exception();
        }
        lock.lock();
        for (auto& pending : group) {
            pending.outcome->error = error;
            pending.outcome->done = true;
        }
        sessionWriting_ = false;
        sessionWritten_.notify_all();
    }
    if (outcome->error) std::rethrow_exception(outcome->error);
}

void SqliteStore::writeSessions(const std::vector<PendingSession>& group) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    for (const auto& s : group) {
        {
            SqliteQuery q(
                c->statement("INSERT INTO sessions(token_digest, user_id, created) VALUES(?, ?, ?)"));
            q.bind(1, s.tokenDigest).bind(2, s.userId).bind(3, s.now).run();
        }
        // Trims the user to the newest keepPerUser sessions after the insert, so the new one
        // counts towards the limit. rowid settles equal times in favour of the later insert: with
        // a limit of 2 and sessions created at 10, 20 and 20, the one from 10 goes; with a limit
        // of 1, the later of the two 20s stays.
        SqliteQuery q(
            c->statement("DELETE FROM sessions WHERE user_id = ? AND token_digest NOT IN (SELECT "
                         "token_digest FROM sessions "
                         "WHERE user_id = ? ORDER BY created DESC, rowid DESC LIMIT ?)"));
        q.bind(1, s.userId).bind(2, s.userId).bind(3, int64_t{s.keepPerUser}).run();
    }
    tx.commit();
}

// The bound is inclusive: a session created exactly at notBefore still has an owner. An unknown
// digest and an expired session give the same empty result.
std::optional<int64_t> SqliteStore::sessionOwner(const std::string& tokenDigest, int64_t notBefore) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement("SELECT user_id FROM sessions WHERE token_digest = ? AND created >= ?"));
    q.bind(1, tokenDigest).bind(2, notBefore);
    if (!q.step()) return std::nullopt;
    return q.columnInt(0);
}

DailyRecord SqliteStore::dailyRecord(int64_t userId) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement("SELECT last_day, run FROM daily_rewards WHERE user_id = ?"));
    q.bind(1, userId);
    // A user without a row gets a default record, whose empty lastDay takeDailyReward reads as
    // never taken.
    if (!q.step()) return {};
    return {q.columnInt(0), q.columnInt(1)};
}

DailyTakeResult SqliteStore::takeDailyReward(int64_t userId, int64_t today) {
    // Asking again the same day is the common case: answer it from a read, without the write lock.
    if (DailyRecord known = dailyRecord(userId); known.lastDay && *known.lastDay >= today)
        return {false, known.run};
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    // Read again under the write lock, because another request may have taken the reward since the
    // first look; deciding on the earlier record could pay the same day twice.
    std::optional<int64_t> lastDay;
    int64_t run = 0;
    {
        SqliteQuery q(c->statement("SELECT last_day, run FROM daily_rewards WHERE user_id = ?"));
        q.bind(1, userId);
        if (q.step()) {
            lastDay = q.columnInt(0);
            run = q.columnInt(1);
        }
    }
    // A last day at or after today (also a clock set back) means today is already taken.
    if (lastDay && *lastDay >= today) return {false, run};
    // Only the day right after the last one continues the run. With last day 10 and run 3, day 11
    // gives 4, while day 13 starts again at 1.
    run = (lastDay && *lastDay == today - 1) ? run + 1 : 1;
    {
        SqliteQuery q(c->statement(
            "INSERT INTO daily_rewards(user_id, last_day, run) VALUES(?, ?, ?) "
            "ON CONFLICT(user_id) DO UPDATE SET last_day = excluded.last_day, run = excluded.run"));
        q.bind(1, userId).bind(2, today).bind(3, run).run();
    }
    tx.commit();
    return {true, run};
}

// Returns the user's first count keys by slot, making those that are missing. Existing keys keep
// their slots, so repeated calls give the same keys in the same order, and the usual call ends
// after the first read without the write lock.
std::vector<std::string> SqliteStore::rewardKeys(int64_t userId, int count,
                                                 const std::function<std::string()>& makeKey) {
    auto c = pool_.lease();
    auto readKeys = [&] {
        SqliteQuery q(
            c->statement("SELECT reward_key FROM reward_keys WHERE owner = ? ORDER BY slot LIMIT ?"));
        q.bind(1, userId).bind(2, int64_t{count});
        std::vector<std::string> keys;
        while (q.step()) keys.push_back(q.columnText(0));
        return keys;
    };
    auto keys = readKeys();
    if (static_cast<int>(keys.size()) >= count) return keys;

    auto w = writing();
    SqliteTransaction tx(*c);
    keys = readKeys();  // another request may have made them meanwhile
    // Slots are filled without gaps from 0, so the number of keys is also the next free slot: with
    // 3 keys and a count of 5, slots 3 and 4 are added.
    for (int slot = static_cast<int>(keys.size()); slot < count; ++slot) {
        std::string key = makeKey();
        for (int attempt = 0;; ++attempt) {
            // This also sees keys inserted earlier in the same transaction, so a repeat within one
            // batch is caught. After nine taken keys in a row the throw undoes the whole batch.
            SqliteQuery q(c->statement("SELECT 1 FROM reward_keys WHERE reward_key = ?"));
            q.bind(1, key);
            if (!q.step()) break;
            if (attempt == 8) throw StoreError("[SqliteStore] could not find a free reward key");
            key = makeKey();
        }
        SqliteQuery q(c->statement("INSERT INTO reward_keys(reward_key, owner, slot) VALUES(?, ?, ?)"));
        q.bind(1, key).bind(2, userId).bind(3, int64_t{slot}).run();
        keys.push_back(key);
    }
    tx.commit();
    return keys;
}

// The checks and the insert share one transaction, so two requests cannot both pass the same
// check. Without a campaign the code must be another player's reward key, whose owner becomes the
// giver; with one, the key lookup is skipped.
RedeemResult SqliteStore::redeem(const RedeemRequest& r) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    std::optional<int64_t> giver;
    if (!r.campaign) {
        SqliteQuery q(c->statement("SELECT owner FROM reward_keys WHERE reward_key = ?"));
        q.bind(1, r.code);
        if (!q.step()) return {RedeemStatus::Unknown};
        giver = q.columnInt(0);
        if (*giver == r.redeemerId) return {RedeemStatus::OwnKey};
    }
    {
        SqliteQuery q(c->statement("SELECT 1 FROM redemptions WHERE code = ? AND redeemer = ?"));
        q.bind(1, r.code).bind(2, r.redeemerId);
        if (q.step()) return {RedeemStatus::AlreadyRedeemed};
    }
    // A limit of 0 or less means no limit. With a limit of 100, the redeemer who finds 99 rows is
    // still paid and the next one gets Exhausted.
    if (r.campaign && r.campaign->maxRedeemers > 0) {
        SqliteQuery q(c->statement("SELECT COUNT(*) FROM redemptions WHERE code = ?"));
        q.bind(1, r.code);
        if (q.step() && q.columnInt(0) >= r.campaign->maxRedeemers) return {RedeemStatus::Exhausted};
    }
    {
        SqliteQuery q(
            c->statement("INSERT INTO redemptions(code, redeemer, giver, money, diamond, giver_money, "
                         "giver_diamond, created) "
                         "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
        q.bind(1, r.code).bind(2, r.redeemerId);
        if (giver) {
            q.bind(3, *giver).bind(6, r.giverMoney).bind(7, r.giverDiamond);
        } else {
            // A NULL giver never equals a user id in SQL, so campaign redemptions stay out of
            // every player's pending rewards.
            q.bindNull(3).bind(6, int64_t{0}).bind(7, int64_t{0});
        }
        // collected is not listed and starts as NULL, which is what leaves the giver's share
        // pending until collectGiverRewards.
        q.bind(4, r.money).bind(5, r.diamond).bind(8, r.now).run();
    }
    tx.commit();
    return {RedeemStatus::Paid, r.money, r.diamond};
}

std::vector<GiverReward> SqliteStore::pendingGiverRewards(int64_t userId) {
    auto c = pool_.lease();
    return readPending(*c, userId);
}

// Reading and marking in one transaction means a redemption arriving in between cannot be marked
// without being returned. The rewards are handed out only after the commit, so if that throws they
// remain pending; a second call finds nothing left.
std::vector<GiverReward> SqliteStore::collectGiverRewards(int64_t userId, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    auto rewards = readPending(*c, userId);
    if (!rewards.empty()) {
        SqliteQuery q(
            c->statement("UPDATE redemptions SET collected = ? WHERE giver = ? AND collected IS NULL"));
        q.bind(1, now).bind(2, userId).run();
    }
    tx.commit();
    return rewards;
}

// A single statement commits on its own, so this and the other one-statement writers take only the
// mutex and open no transaction.
void SqliteStore::addSuggestion(int64_t userId, const std::string& text, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(c->statement("INSERT INTO suggestions(user_id, text, created) VALUES(?, ?, ?)"));
    q.bind(1, userId).bind(2, text).bind(3, now).run();
}

// Newest first, while unansweredSuggestions goes from the oldest, so that a limit there does not
// keep passing over those who have waited longest.
std::vector<Suggestion> SqliteStore::suggestionsOf(int64_t userId, int limit) {
    auto c = pool_.lease();
    SqliteQuery q(
        c->statement("SELECT id, user_id, text, reply, created FROM suggestions WHERE user_id = ? ORDER BY "
                     "id DESC LIMIT ?"));
    q.bind(1, userId).bind(2, int64_t{limit});
    return readSuggestions(q);
}

std::vector<Suggestion> SqliteStore::unansweredSuggestions(int limit) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement(
        "SELECT id, user_id, text, reply, created FROM suggestions WHERE reply = '' ORDER BY id LIMIT ?"));
    q.bind(1, int64_t{limit});
    return readSuggestions(q);
}

bool SqliteStore::replyToSuggestion(int64_t suggestionId, const std::string& reply, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(c->statement("UPDATE suggestions SET reply = ?, replied = ? WHERE id = ?"));
    q.bind(1, reply).bind(2, now).bind(3, suggestionId).run();
    // The count belongs to this connection's latest write, so it is read while the lease is still
    // held. It is 0 when no suggestion has that id; a second reply replaces the first and also
    // returns true.
    return sqlite3_changes(c->handle()) > 0;
}

// Keeps only the latest time. An unknown id updates no row and raises no error, as in
// setPushToken.
void SqliteStore::recordExitTime(int64_t userId, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(c->statement("UPDATE accounts SET exit_time = ? WHERE id = ?"));
    q.bind(1, now).bind(2, userId).run();
}

void SqliteStore::setPushToken(int64_t userId, const std::string& pushToken) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(c->statement("UPDATE accounts SET push_token = ? WHERE id = ?"));
    q.bind(1, pushToken).bind(2, userId).run();
}

bool SqliteStore::isActivated(int64_t userId) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement("SELECT activated IS NOT NULL FROM accounts WHERE id = ?"));
    q.bind(1, userId);
    // SQLite gives the IS NOT NULL test as 1 or 0; an account that does not exist counts as not
    // activated.
    return q.step() && q.columnInt(0) != 0;
}

bool SqliteStore::recordActivation(int64_t userId, const DeviceIds&, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    {
        SqliteQuery q(c->statement("SELECT activated IS NULL FROM accounts WHERE id = ?"));
        q.bind(1, userId);
        // False covers both an unknown account and one activated earlier. As the test and the
        // update share the write lock, just one of several simultaneous calls returns true and the
        // first time is kept.
        if (!q.step() || q.columnInt(0) == 0) return false;
    }
    {
        SqliteQuery q(c->statement("UPDATE accounts SET activated = ? WHERE id = ?"));
        q.bind(1, now).bind(2, userId).run();
    }
    tx.commit();
    return true;
}

void SqliteStore::recordDeviceInfo(const DeviceInfo& d, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(c->statement(
        "INSERT INTO device_reports(android_version, cpu_abi, cpu_name, cpu_num, factory, memory_avail, "
        "memory_total, model, created) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.bind(1, d.androidVersion).bind(2, d.cpuAbi).bind(3, d.cpuName).bind(4, d.cpuNum).bind(5, d.factory);
    q.bind(6, d.memoryAvail).bind(7, d.memoryTotal).bind(8, d.model).bind(9, now).run();
}

void SqliteStore::recordAchievements(int64_t userId, const std::vector<int>& ids, int64_t now) {
    if (ids.empty()) return;
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    for (int id : ids) {
        SqliteQuery q(
            c->statement("INSERT INTO achievements(user_id, achievement_id, reached) VALUES(?, ?, ?) "
                         "ON CONFLICT(user_id, achievement_id) DO NOTHING"));
        q.bind(1, userId).bind(2, int64_t{id}).bind(3, now).run();
    }
    tx.commit();
}

std::vector<AchievementRecord> SqliteStore::achievements(int64_t userId) {
    auto c = pool_.lease();
    SqliteQuery q(
        c->statement("SELECT achievement_id, claimed IS NOT NULL FROM achievements WHERE user_id = ? ORDER "
                     "BY achievement_id"));
    q.bind(1, userId);
    std::vector<AchievementRecord> out;
    while (q.step()) out.push_back({static_cast<int>(q.columnInt(0)), q.columnInt(1) != 0});
    return out;
}

// The write lock and the transaction make the check and the mark one step: of racing claims exactly
// one finds the reward unpaid.
ClaimStatus SqliteStore::claimAchievement(int64_t userId, int id, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    {
        SqliteQuery q(c->statement(
            "SELECT claimed IS NOT NULL FROM achievements WHERE user_id = ? AND achievement_id = ?"));
        q.bind(1, userId).bind(2, int64_t{id});
        if (q.step() && q.columnInt(0) != 0) return ClaimStatus::AlreadyClaimed;
    }
    {
        SqliteQuery q(c->statement(
            "INSERT INTO achievements(user_id, achievement_id, reached, claimed) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(user_id, achievement_id) DO UPDATE SET claimed = excluded.claimed"));
        q.bind(1, userId).bind(2, int64_t{id}).bind(3, now).bind(4, now).run();
    }
    tx.commit();
    return ClaimStatus::Claimed;
}

// The first event of a day inserts a row with count 1 and later ones add to it. The enum's number
// is what gets stored, so renumbering AdEvent would mix new counts with old rows of another kind.
void SqliteStore::countAdEvent(int appEntry, AdEvent event, int64_t day) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(
        c->statement("INSERT INTO ad_events(app_entry, event, day, count) VALUES(?, ?, ?, 1) "
                     "ON CONFLICT(app_entry, event, day) DO UPDATE SET count = count + 1"));
    q.bind(1, int64_t{appEntry}).bind(2, static_cast<int64_t>(event)).bind(3, day).run();
}

// A repeat leaves the row untouched, including its rewarded time, so reporting an app again cannot
// earn its reward a second time.
void SqliteStore::markAppActive(const std::string& idfa, int appEntry, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(
        c->statement("INSERT INTO app_activations(idfa, app_entry, activated) VALUES(?, ?, ?) "
                     "ON CONFLICT(idfa, app_entry) DO NOTHING"));
    q.bind(1, idfa).bind(2, int64_t{appEntry}).bind(3, now).run();
}

// Includes apps whose reward has been taken, unlike takeAppRewards.
std::set<int> SqliteStore::activeApps(const std::string& idfa) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement("SELECT app_entry FROM app_activations WHERE idfa = ?"));
    q.bind(1, idfa);
    std::set<int> out;
    while (q.step()) out.insert(static_cast<int>(q.columnInt(0)));
    return out;
}

// Returns the apps not yet rewarded and marks them in the same transaction. With apps 2, 5 and 7
// active and 5 already rewarded, it returns 2 and 7, and the next call returns nothing.
std::vector<int> SqliteStore::takeAppRewards(const std::string& idfa, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    std::vector<int> entries;
    {
        SqliteQuery q(c->statement(
            "SELECT app_entry FROM app_activations WHERE idfa = ? AND rewarded IS NULL ORDER BY app_entry"));
        q.bind(1, idfa);
        while (q.step()) entries.push_back(static_cast<int>(q.columnInt(0)));
    }
    if (!entries.empty()) {
        SqliteQuery q(
            c->statement("UPDATE app_activations SET rewarded = ? WHERE idfa = ? AND rewarded IS NULL"));
        q.bind(1, now).bind(2, idfa).run();
    }
    tx.commit();
    return entries;
}

bool SqliteStore::addBattleReport(const BattleReportRow& r) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    bool kept = false;
    {
        // RETURNING answers a row only when the insert kept the report.
        SqliteQuery q(c->statement(
            "INSERT INTO battle_reports(user_id, report_id, scene, level, shots, spent, won_drops, "
            "won_level, won_gift, won_minigame, seconds, ended_at, build, record, received) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(user_id, report_id) DO NOTHING RETURNING 1"));
        q.bind(1, r.userId).bind(2, r.reportId).bind(3, r.scene).bind(4, r.level).bind(5, r.shots);
        q.bind(6, r.spent).bind(7, r.wonDrops).bind(8, r.wonLevel).bind(9, r.wonGift).bind(10, r.wonMiniGame);
        q.bind(11, r.seconds).bind(12, r.endedAt).bind(13, r.build).bind(14, r.record).bind(15, r.received);
        kept = q.step();
        while (q.step()) {
        }
    }
    if (kept && !r.record.empty()) {
        SqliteQuery q(c->statement(
            "INSERT INTO battle_checks(user_id, report_id, day, state) VALUES(?, ?, ?, 'queued')"));
        q.bind(1, r.userId).bind(2, r.reportId).bind(3, r.day).run();
    }
    tx.commit();
    return kept;
}

void SqliteStore::addActivity(const std::vector<ActivityCount>& counts, const std::vector<PlayerSeen>& seen) {
    if (counts.empty() && seen.empty()) return;
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    for (const ActivityCount& a : counts) {
        SqliteQuery q(
            c->statement("INSERT INTO activity_counts(hour, kind, count) VALUES(?, ?, ?) "
                         "ON CONFLICT(hour, kind) DO UPDATE SET count = count + excluded.count"));
        q.bind(1, a.hour).bind(2, a.kind).bind(3, a.count).run();
    }
    for (const PlayerSeen& p : seen) {
        SqliteQuery q(c->statement(
            "INSERT INTO player_days(day, user_id, last_seen) VALUES(?, ?, ?) ON CONFLICT(day, user_id) "
            "DO UPDATE SET last_seen = MAX(last_seen, excluded.last_seen)"));
        q.bind(1, p.day).bind(2, p.userId).bind(3, p.lastSeen).run();
    }
    tx.commit();
}

TallyRows SqliteStore::liveTally(LiveTally tally, const LiveRange& range) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement(liveTallySql(tally)));
    int index = 0;
    for (int64_t value : liveTallyValues(tally, range)) q.bind(++index, value);
    TallyRows rows;
    while (q.step()) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < q.columnCount(); ++i) row.push_back(q.columnText(i));
    }
    return rows;
}

// One writer at a time holds the database: the select and the marks are one step, so two
// verifiers on the file never take the same record.
std::vector<BattleCheck> SqliteStore::takeBattleChecks(const std::string& verifier, int limit, int64_t now,
                                                       int64_t staleBefore) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteTransaction tx(*c);
    std::vector<BattleCheck> taken;
    {
        SqliteQuery q(
            c->statement("SELECT c.user_id, c.report_id, r.build, r.record, r.spent, "
                         "r.won_drops + r.won_level + r.won_gift + r.won_minigame FROM battle_checks c "
                         "JOIN battle_reports r ON r.user_id = c.user_id AND r.report_id = c.report_id "
                         "WHERE c.state = 'queued' OR (c.state = 'taken' AND c.taken_at < ?) "
                         "ORDER BY c.day, r.received, c.user_id, c.report_id LIMIT ?"));
        q.bind(1, staleBefore).bind(2, int64_t{limit});
        while (q.step())
            taken.push_back({q.columnInt(0), q.columnText(1), q.columnText(2), q.columnText(3),
                             q.columnInt(4), q.columnInt(5)});
    }
    for (const BattleCheck& check : taken) {
        SqliteQuery q(
            c->statement("UPDATE battle_checks SET state = 'taken', taken_by = ?, taken_at = ? "
                         "WHERE user_id = ? AND report_id = ?"));
        q.bind(1, verifier).bind(2, now).bind(3, check.userId).bind(4, check.reportId).run();
    }
    tx.commit();
    return taken;
}

bool SqliteStore::judgeBattleCheck(int64_t userId, const std::string& reportId, const std::string& verifier,
                                   const CheckResult& result, int64_t now) {
    auto c = pool_.lease();
    auto w = writing();
    SqliteQuery q(c->statement(
        "UPDATE battle_checks SET state = ?, judged = ?, parted_at = ?, why = ?, won = ?, biggest_catch = ? "
        "WHERE user_id = ? AND report_id = ? AND state = 'taken' AND taken_by = ?"));
    q.bind(1, std::string(checkVerdictName(result.verdict))).bind(2, now);
    if (result.partedAt >= 0) q.bind(3, result.partedAt);
    q.bind(4, result.why).bind(5, result.won).bind(6, result.biggestCatch);
    q.bind(7, userId).bind(8, reportId).bind(9, verifier).run();
    return sqlite3_changes(c->handle()) > 0;
}

int64_t SqliteStore::pendingBattleChecks() {
    auto c = pool_.lease();
    SqliteQuery q(c->statement("SELECT COUNT(*) FROM battle_checks WHERE state IN ('queued', 'taken')"));
    return q.step() ? q.columnInt(0) : 0;
}

std::vector<UnverifiedBattle> SqliteStore::unverifiedBattles(int limit) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement(
        "SELECT user_id, report_id, state, parted_at, why, judged FROM battle_checks "
        "WHERE state IN ('parted', 'unreplayable') ORDER BY judged DESC, user_id, report_id LIMIT ?"));
    q.bind(1, int64_t{limit});
    std::vector<UnverifiedBattle> out;
    while (q.step())
        out.push_back({q.columnInt(0), q.columnText(1),
                       q.columnText(2) == "parted" ? CheckVerdict::Parted : CheckVerdict::Unreplayable,
                       q.columnIsNull(3) ? -1 : q.columnInt(3), q.columnText(4), q.columnInt(5)});
    return out;
}

std::vector<BoardPlace> SqliteStore::dailyBoard(int64_t day, BoardKind kind, int limit) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement(boardQuery(kind, true)));
    q.bind(1, day).bind(2, int64_t{limit});
    std::vector<BoardPlace> out;
    while (q.step())
        out.push_back(
            {static_cast<int64_t>(out.size()) + 1, q.columnInt(0), q.columnText(1), q.columnInt(2)});
    return out;
}

std::optional<BoardPlace> SqliteStore::boardPlace(int64_t day, BoardKind kind, int64_t userId) {
    auto c = pool_.lease();
    SqliteQuery q(c->statement(boardPlaceQuery(kind, true)));
    q.bind(1, day).bind(2, userId);
    if (!q.step() || q.columnIsNull(0)) return std::nullopt;
    return BoardPlace{q.columnInt(0), userId, q.columnText(1), q.columnInt(2)};
}

}  // namespace zombies::server
