#pragma once

#include <string>

#include "GameStore.h"

namespace zombies::server {

/// The daily boards' statements, the same in both backends: PostgreSQL numbers its parameters
/// `$1`, SQLite `?1` (`sqlite` picks which). The board's column comes from the kind, never from a
/// request.
const char* boardQuery(BoardKind kind, bool sqlite);       ///< $1 day, $2 limit: user_id, username, value
const char* boardPlaceQuery(BoardKind kind, bool sqlite);  ///< $1 day, $2 user: rank, username, value

/// "verified", "parted" or "unreplayable", as the battle_checks table keeps a verdict.
const char* checkVerdictName(CheckVerdict verdict);

}  // namespace zombies::server
