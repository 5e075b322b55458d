#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace zombies::server {

/// Values for one statement, bound by position ($1, $2, ...). They travel apart from the SQL text.
class PgParams {
public:
    PgParams& add(int64_t value);
    PgParams& add(std::string_view value);
    PgParams& addNull();
    size_t size() const { return values_.size(); }
    std::vector<const char*> pointers() const;

private:
    std::vector<std::optional<std::string>> values_;
};

/// The rows of one statement. Owns the libpq result.
class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int rows() const;
    int columns() const;
    /// Rows an INSERT, UPDATE or DELETE touched.
    int64_t affected() const;
    bool isNull(int row, int column) const;
    std::string text(int row, int column) const;
    int64_t integer(int row, int column) const;

private:
    pg_result* result_;
};

/// One connection to the PostgreSQL server with the statements it has prepared. Used by one thread at
/// a time. Failures throw StoreBusy when trying again later can succeed (lost connection, lock or
/// statement time-out, server shutting down, too many connections) and StoreError otherwise.
class PostgresConnection {
public:
    /// `lockMilliseconds`: how long a statement waits for a row lock before it gives up (StoreBusy).
    PostgresConnection(const std::string& url, int lockMilliseconds);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    /// Runs `sql` (a string literal, prepared on first use) with `params`.
    PgResult run(const char* sql, const PgParams& params = {});
    /// Runs fixed SQL text without parameters (schema and transaction control).
    void execute(const char* sql);
    /// False once the connection is lost; the pool then drops it.
    bool usable() const;

private:
    [[noreturn]] void fail(const std::string& what, pg_result* result);

    pg_conn* conn_ = nullptr;
    std::map<const char*, std::string> prepared_;
};

/// BEGIN ... COMMIT on one connection; rolls back when destroyed without commit().
class PgTransaction {
public:
    /// `begin` is fixed SQL that opens the transaction (BEGIN, and any SET LOCAL in the same round trip).
    explicit PgTransaction(PostgresConnection& connection, const char* begin = "BEGIN");
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit();

private:
    PostgresConnection& connection_;
    bool open_ = true;
};

}  // namespace zombies::server
