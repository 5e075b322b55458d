#include "SqliteStatement.h"

#include <sqlite3.h>

#include "StoreBusy.h"

namespace zombies::server {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
    std::string message = std::string("[SqliteStore] ") + what + " failed: " + sqlite3_errmsg(db);
    // The low byte is the primary code: an extended code such as SQLITE_BUSY_SNAPSHOT, 517, masks
    // to 5, SQLITE_BUSY, and so still becomes StoreBusy.
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw StoreBusy(message);
    throw StoreError(message);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                           nullptr) != SQLITE_OK) {
        fail(db, "preparing a statement");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteQuery::SqliteQuery(SqliteStatement& statement) : statement_(statement) {}

SqliteQuery::~SqliteQuery() {
    // The reset also ends the read that a query left after its first row would otherwise hold
    // open.
    sqlite3_reset(statement_.handle());
    sqlite3_clear_bindings(statement_.handle());
}

SqliteQuery& SqliteQuery::bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_.handle(), index, value) != SQLITE_OK) fail(statement_.db(), "binding");
    return *this;
}

SqliteQuery& SqliteQuery::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go before
    // step().
    if (sqlite3_bind_text(statement_.handle(), index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail(statement_.db(), "binding");
    }
    return *this;
}

SqliteQuery& SqliteQuery::bindNull(int index) {
    if (sqlite3_bind_null(statement_.handle(), index) != SQLITE_OK) fail(statement_.db(), "binding");
    return *this;
}

bool SqliteQuery::step() {
    int rc = sqlite3_step(statement_.handle());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(statement_.db(), "a statement");
}

void SqliteQuery::run() {
    while (step()) {
    }
}

int SqliteQuery::columnCount() const {
    return sqlite3_column_count(statement_.handle());
}

int64_t SqliteQuery::columnInt(int index) const {
    return sqlite3_column_int64(statement_.handle(), index);
}

std::string SqliteQuery::columnText(int index) const {
    const auto* text = sqlite3_column_text(statement_.handle(), index);
    // NULL reads as an empty string here; columnIsNull tells the two apart.
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement_.handle(), index)));
}

bool SqliteQuery::columnIsNull(int index) const {
    return sqlite3_column_type(statement_.handle(), index) == SQLITE_NULL;
}

}  // namespace zombies::server
