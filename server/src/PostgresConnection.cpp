#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "StoreBusy.h"

namespace zombies::server {

namespace {

// Error classes after which the same operation can succeed a moment later.
bool isTransient(std::string_view state) {
    // The first two characters of an SQLSTATE are its class: 57014, a cancelled statement, matches
    // "57", while 23505, a unique violation, matches nothing here. An empty state is not
    // transient.
    return state.starts_with("08")     // connection exception
           || state.starts_with("53")  // insufficient resources, too many connections
           || state.starts_with("57")  // operator intervention: shutdown, statement time-out
           || state == "40001"         // serialization failure
           || state == "40P01"         // deadlock detected
           || state == "55P03";        // lock not available (lock_timeout)
}

}  // namespace

PgParams& PgParams::add(int64_t value) {
    // Numbers travel as decimal text; the server takes the type from the place the parameter has
    // in the statement.
    values_.emplace_back(std::to_string(value));
    return *this;
}

PgParams& PgParams::add(std::string_view value) {
    values_.emplace_back(std::string(value));
    return *this;
}

PgParams& PgParams::addNull() {
    values_.emplace_back(std::nullopt);
    return *this;
}

std::vector<const char*> PgParams::pointers() const {
    // The pointers refer to strings inside this object, so it must stay alive and unchanged until
    // the statement has run. A null pointer binds SQL NULL, whereas an empty string stays an empty
    // string.
    std::vector<const char*> out;
    out.reserve(values_.size());
    for (const auto& v : values_) out.push_back(v ? v->c_str() : nullptr);
    return out;
}

PgResult::~PgResult() {
    // A moved-from result holds null, so the libpq result is cleared once, by its last holder.
    if (result_) PQclear(result_);
}

int PgResult::rows() const {
    return PQntuples(result_);
}

int PgResult::columns() const {
    return PQnfields(result_);
}

int64_t PgResult::affected() const {
    // libpq gives an empty string for commands that have no row count; that reads as 0.
    const char* n = PQcmdTuples(result_);
    return n && *n ? std::strtoll(n, nullptr, 10) : 0;
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::string PgResult::text(int row, int column) const {
    // SQL NULL comes back as an empty string too; only isNull tells the two apart.
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<size_t>(PQgetlength(result_, row, column)));
}

int64_t PgResult::integer(int row, int column) const {
    // SQL NULL reads as 0, because libpq returns an empty string for it.
    return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

PostgresConnection::PostgresConnection(const std::string& url, int lockMilliseconds) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        // A failed attempt still returns an object that must be finished, and the destructor does
        // not run when the constructor throws. The message was copied above because this call
        // frees it.
        PQfinish(conn_);
        conn_ = nullptr;
        // The address may carry a password: name only that it failed.
        throw StoreBusy("[PostgresStore] cannot connect to the database: " + message +
                        " (check --db and that the server runs)");
    }
    // A request must not wait on a lock or a statement for longer than a client waits for its reply;
    // it gives up with a retry answer instead.
    const std::string limits = "SET lock_timeout = " + std::to_string(lockMilliseconds) +
                               "; SET statement_timeout = " + std::to_string(2 * lockMilliseconds + 1000) +
                               "; SET client_min_messages = warning";
    // With lockMilliseconds at 3000, a lock wait ends after 3000 ms and a statement after 7000 ms,
    // so a single lock wait fails as 55P03 before the statement limit is reached.
    execute(limits.c_str());
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

bool PostgresConnection::usable() const {
    // Reads the state libpq last recorded without asking the server, so a lost connection shows
    // only after a call on it has failed.
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

void PostgresConnection::fail(const std::string& what, PGresult* result) {
    // Takes over the result: state and message are copied out before it is cleared. Without a
    // result, the connection's own message is used.
    const char* stateField = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string state = stateField ? stateField : "";
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    if (result) PQclear(result);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    std::string text = "[PostgresStore] " + what + " failed: " + message;
    // A lost connection often leaves no SQLSTATE, so its state is checked as well as the code.
    if (!usable() || isTransient(state)) throw StoreBusy(text);
    throw StoreError(text);
}

PgResult PostgresConnection::run(const char* sql, const PgParams& params) {
    auto [slot, added] = prepared_.try_emplace(sql);
    if (added) {
        slot->second = std::string("s").append(std::to_string(prepared_.size()));
        PGresult* prepared = PQprepare(conn_, slot->second.c_str(), sql, 0, nullptr);
        if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
            prepared_.erase(slot);
            fail(std::string("preparing ") + std::string(sql).substr(0, 40) + "...", prepared);
        }
        PQclear(prepared);
    }
    auto values = params.pointers();
    PGresult* result = PQexecPrepared(conn_, slot->second.c_str(), static_cast<int>(values.size()),
                                      values.data(), nullptr, nullptr, 0);
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(std::string(sql).substr(0, 40) + "...", result);
    return PgResult(result);
}

void PostgresConnection::execute(const char* sql) {
    PGresult* result = PQexec(conn_, sql);
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
        fail(std::string(sql).substr(0, 40) + "...", result);
    PQclear(result);
}

PgTransaction::PgTransaction(PostgresConnection& connection, const char* begin) : connection_(connection) {
    connection_.execute(begin);
}

PgTransaction::~PgTransaction() {
    // Still open means an early return or an exception skipped commit, so the work is undone.
    if (!open_) return;
    try {
        connection_.execute("ROLLBACK");
    } catch (const StoreError&) {
        // A lost connection rolls back by itself; the pool drops it.
    }
}

void PgTransaction::commit() {
    // Cleared first so that a COMMIT that throws is not followed by a ROLLBACK from the
    // destructor.
    open_ = false;
    connection_.execute("COMMIT");
}

}  // namespace zombies::server
