/*
 * Gives each test server a PostgreSQL schema of its own, chosen through environment variables. The
 * constructor creates the schema and builds an address that selects it, query() runs SQL through
 * that address, and the destructor drops the schema. Every statement goes through runOn(), which
 * opens a connection, runs the text and closes it again.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace zombies::server::test {

namespace {

std::string clusterAddress() {
    const char* url = std::getenv("ZOMBIES_TEST_POSTGRES");
    return url ? url : "";
}

std::string runOn(const std::string& url, const std::string& sql) {
    PGconn* conn = PQconnectdb(url.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    // Silences notices, such as the one PostgreSQL sends when DROP SCHEMA IF EXISTS finds nothing
    // to drop.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(conn, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    std::string value;
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
    // The value and the error text are copied into strings here because PQclear frees the memory
    // they point to.
    std::string error =
        status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? "" : PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
    if (!error.empty()) throw std::runtime_error(sql + ": " + error);
    return value;
}

// Skips the whole PostgreSQL pass, with the reason, when no cluster was given.
class PostgresPass : public testing::Environment {
public:
    void SetUp() override {
        if (usingPostgres() && clusterAddress().empty())
            GTEST_SKIP() << "no test cluster: run under scripts/postgres run (scripts/test does)";
    }
};

// Registers the environment during static initialization, before the tests run. GoogleTest takes
// ownership of the object, so it is not deleted here.
const auto* registered = testing::AddGlobalTestEnvironment(new PostgresPass);

}  // namespace

bool usingPostgres() {
    const char* store = std::getenv("ZOMBIES_TEST_STORE");
    return store && std::string(store) == "postgresql";
}

TestDatabase::TestDatabase() : base_(clusterAddress()) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at the same time, and the counter separates
    // servers within one program, for example test_812_0 and test_812_1.
    schema_ = "test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    runOn(base_, "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_);
    // Joins with "&" when the address already has parameters. The inner equals sign is written %3D
    // because it belongs to the value of options.
    address_ =
        base_ + (base_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    // An exception leaving a destructor would end the test program.
    try {
        runOn(base_, "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
    } catch (const std::exception&) {
        // The cluster is stopped with the test run; a schema left behind goes with it.
    }
}

std::string TestDatabase::query(const std::string& sql) const {
    return runOn(address_, sql);
}

}  // namespace zombies::server::test
