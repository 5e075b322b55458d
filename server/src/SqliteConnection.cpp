#include "SqliteConnection.h"

#include <sqlite3.h>

#include "StoreBusy.h"

namespace zombies::server {

SqliteConnection::SqliteConnection(const std::string& path, int busyMilliseconds) {
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("[SqliteStore] cannot open the database " + path + ": " + message +
                         " (check that the data folder is writable)");
    }
    // Writers of other processes queue behind each other for a while instead of failing at once.
    sqlite3_busy_timeout(db_, busyMilliseconds);
    execute("PRAGMA foreign_keys = ON");
    // A setting of each connection, not of the file: in WAL mode a commit then waits for no disk flush
    // (only checkpoints do), and a crash can lose the last commits but never corrupt the file.
    execute("PRAGMA synchronous = NORMAL");
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();
    sqlite3_close(db_);
}

SqliteStatement& SqliteConnection::statement(const char* sql) {
    auto& slot = statements_[sql];
    if (!slot) slot = std::make_unique<SqliteStatement>(db_, sql);
    return *slot;
}

void SqliteConnection::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        const int code = sqlite3_errcode(db_) & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw StoreBusy("[SqliteStore] " + std::string(sql).substr(0, 40) + "... failed: " + message);
        throw StoreError("[SqliteStore] " + std::string(sql).substr(0, 40) + "... failed: " + message);
    }
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    connection_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
    connection_.execute("COMMIT");
    open_ = false;
}

}  // namespace zombies::server
