#pragma once

// The store a server test runs against. The test program runs twice in the suite: as is, on SQLite
// files, and with ZOMBIES_TEST_STORE=postgresql, on a fresh schema per server in the PostgreSQL cluster
// that ZOMBIES_TEST_POSTGRES names (scripts/postgres starts one; scripts/test does).

#include <string>

namespace zombies::server::test {

/// True in the PostgreSQL pass.
bool usingPostgres();

/// A schema of its own in the test cluster, dropped with everything in it when this goes.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    /// The address for --db / ServerSettings::database: the cluster with the schema as search path.
    const std::string& address() const { return address_; }
    /// Runs SQL text in the schema (tests that look at the tables); returns the first value or "".
    std::string query(const std::string& sql) const;

private:
    std::string base_;
    std::string schema_;
    std::string address_;
};

}  // namespace zombies::server::test
