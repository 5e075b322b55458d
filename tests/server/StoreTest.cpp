// The database file: created with the current schema version, kept across opens, a newer one refused.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ServerHarness.h"
#include "SqliteStore.h"
#include "StoreError.h"

namespace zombies::server::test {
namespace {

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
        SqliteStore store(path);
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

TEST(Store, RefusesADatabaseFromANewerServer) {
    TempDir dir;
    const std::string path = (dir.path() / "db.sqlite3").string();
    { SqliteStore store(path); }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(SqliteStore{path}, StoreError);
}

}  // namespace
}  // namespace zombies::server::test
