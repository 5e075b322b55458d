#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "SqliteStatement.h"

struct sqlite3;

namespace zombies::server {

/// One open database connection with its cache of prepared statements. Used by one thread at a time.
class SqliteConnection {
public:
    /// `busyMilliseconds`: how long a statement waits for another process's write lock.
    SqliteConnection(const std::string& path, int busyMilliseconds);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// The prepared statement for `sql`, prepared on first use. `sql` must be a string literal.
    SqliteStatement& statement(const char* sql);
    /// Runs fixed SQL text with no parameters (schema and transaction control only).
    void execute(const char* sql);

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<SqliteStatement>> statements_;
};

/// BEGIN IMMEDIATE ... COMMIT: takes the write lock up front, so a read-modify-write inside cannot race
/// another writer. Rolls back when destroyed without commit().
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

}  // namespace zombies::server
