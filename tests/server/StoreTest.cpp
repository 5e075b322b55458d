// The database file: created with the current schema version, kept across opens, an older one
// upgraded, a newer one refused.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ServerConfig.h"
#include "ServerHarness.h"
#include "SqliteStore.h"
#include "StoreError.h"

namespace zombies::server::test {
namespace {

// Reads the version through a separate SQLite connection instead of the store, so the test sees
// what is really in the file. Gives -1 when the query returns no row.
int64_t userVersion(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    int64_t version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return version;
}

TEST(Store, SchemaVersionedAndKeptAcrossOpens) {
    TempDir dir;
    const std::string path = (dir.path() / "db.sqlite3").string();
    int64_t id = 0;
    {
        // The inner scope closes the store before the file is read from outside and opened again,
        // so what is found later must have come from disk.
        SqliteStore store(path);
        // The last argument supplies the user name, which makes the name predictable for the check
        // after reopening.
        id = store.createAccount({"", "mac"}, 6, kStartTime, [] { return std::string("name1"); }).account.id;
    }
    EXPECT_EQ(userVersion(path), SqliteStore::kSchemaVersion);
    SqliteStore reopened(path);
    auto account = reopened.accountByDevice({"", "mac"});
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, id);
    EXPECT_EQ(account->username, "name1");
    EXPECT_EQ(account->channel, 6);
}

TEST(Store, UpgradesAnOlderSchemaKeepingItsAccounts) {
    TempDir dir;
    const std::string path = (dir.path() / "db.sqlite3").string();
    int64_t id = 0;
    {
        SqliteStore store(path);
        id = store.createAccount({"", "mac"}, 0, kStartTime, [] { return std::string("name1"); }).account.id;
    }
    // Back to the first schema: what a database of an older release looks like.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "DROP TABLE achievements; DROP TABLE battle_checks; DROP TABLE battle_reports; DROP TABLE "
                 "activity_counts; DROP TABLE player_days; DROP INDEX redemptions_created; DROP INDEX "
                 "accounts_created; PRAGMA user_version = 1",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SqliteStore upgraded(path);
    EXPECT_EQ(userVersion(path), SqliteStore::kSchemaVersion);
    EXPECT_EQ(upgraded.claimAchievement(id, 4, kStartTime), ClaimStatus::Claimed);
    EXPECT_EQ(upgraded.achievements(id).size(), 1u);
    EXPECT_EQ(upgraded.accountByDevice({"", "mac"})->id, id);
    BattleReportRow report;
    report.userId = id;
    report.reportId = std::string(32, 'a');
    EXPECT_TRUE(upgraded.addBattleReport(report));
    EXPECT_FALSE(upgraded.addBattleReport(report));
    upgraded.addActivity({{1, "login", 2}}, {{3, id, kStartTime}});
    EXPECT_EQ(upgraded.liveTally(LiveTally::ActivePerDay, {3, 3, 3, 0, 0, 0}).size(), 1u);
}

TEST(Store, RefusesADatabaseFromANewerServer) {
    TempDir dir;
    const std::string path = (dir.path() / "db.sqlite3").string();
    { SqliteStore store(path); }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // With parentheses this statement would declare a variable called path instead of building a
    // store from it.
    EXPECT_THROW(SqliteStore{path}, StoreError);
}

}  // namespace
}  // namespace zombies::server::test

namespace zombies::server::test {
namespace {

TEST(Config, RefusesWrongFieldsWithTheirName) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"{ not json", "parse"},
        {R"({"session_days": "thirty"})", "type"},
        {R"({"session_days": 0})", "session_days"},
        {R"({"reward_table": [{"entry": 1, "money": -5}]})", "money"},
        {R"({"exchange_codes": [{"code": "abc", "entry": 9}]})", "entry 9"},
        {R"({"reward_table": [{"entry": 1}], "referral": {"giver_entry": 4}})", "entry 4"},
        {R"({"daily": {"utc_offset_minutes": 2000}})", "utc_offset_minutes"},
        // Numbers the library would truncate into an int without a word.
        {R"({"channels": {"get_channel": {"id": 7e98, "name": "x"}}})", "channel id"},
        {R"({"channels": {"get_channel": {"id": 5000000000, "name": "x"}}})", "channel id"},
        {R"({"session_days": 30.5})", "session_days"},
        {R"({"reward_table": [{"entry": 1, "money": 1e30}]})", "money"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir.path() / "server.json", c.json);
        ServerConfig config;
        std::string error;
        EXPECT_FALSE(ServerConfig::load(dir.path() / "server.json", config, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    TempDir empty;
    ServerConfig defaults;
    std::string error;
    EXPECT_TRUE(ServerConfig::load(empty.path() / "server.json", defaults, error))
        << "a missing file is fine";
    EXPECT_TRUE(ServerConfig::load(std::filesystem::path(ZOMBIES_SOURCE_DIR) / "server/content/server.json",
                                   defaults, error))
        << error;
    EXPECT_EQ(defaults.reward(5)->money, 500);
}

}  // namespace
}  // namespace zombies::server::test
