#pragma once

#include <string>

namespace zombies::server {

/// How one database names what the schema needs; the tables and columns are the same in every backend,
/// so a player's data means the same whichever of them keeps it.
struct SchemaDialect {
    const char* serialKey;  ///< a primary key the database numbers by itself, never reusing a number
    const char* rowKey;     ///< a primary key the database numbers by itself
    const char* int64;      ///< a 64-bit whole number
    /// Extra columns the sessions table needs ahead of its own (a row number where the database has none).
    const char* sessionRow;
    const char* stampVersion;  ///< the statement that records schema version 1
};

/// Schema version 1 as one script, in the dialect's words.
std::string schemaV1(const SchemaDialect& dialect);

}  // namespace zombies::server
