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
    const char* stampVersion;  ///< the statement that records a schema version, up to the number
};

/// The schema version this server writes and reads.
inline constexpr int kLatestSchemaVersion = 5;

/// The script that takes a database of schema version `version - 1` to `version` (1: the whole first
/// schema on an empty database), ending with the version's stamp, in the dialect's words. A new
/// version is one more script in StoreSchema.cpp; both backends run every step above their version.
std::string schemaStep(int version, const SchemaDialect& dialect);

}  // namespace zombies::server
