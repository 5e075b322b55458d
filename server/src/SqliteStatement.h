#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zombies::server {

/// One prepared statement, kept by its connection and reused. Values are only ever bound, never
/// spliced into SQL text. Use through SqliteQuery, which resets the statement when it goes out of scope.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

/// A use of a prepared statement: bind by position (1-based), step, read columns (0-based).
class SqliteQuery {
public:
    explicit SqliteQuery(SqliteStatement& statement);
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteQuery& bind(int index, int64_t value);
    SqliteQuery& bind(int index, std::string_view value);
    SqliteQuery& bindNull(int index);

    /// Steps once: true when a row is ready, false when done. Throws StoreError on failure.
    bool step();
    /// Steps to completion of a statement that returns no rows.
    void run();

    int64_t columnInt(int index) const;
    std::string columnText(int index) const;
    bool columnIsNull(int index) const;
    int columnCount() const;

private:
    SqliteStatement& statement_;
};

}  // namespace zombies::server
