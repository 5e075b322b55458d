#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zombies::server {

/// The span the live view looks at: calendar days `fromDay` to `toDay` of the server's day zone
/// (`dayOffsetSeconds` added to UTC), hours since 1970 from `fromHour`, players seen since
/// `activeSince` (on `today` or the day before).
struct LiveRange {
    int64_t fromDay = 0;
    int64_t toDay = 0;
    int64_t today = 0;
    int64_t fromHour = 0;
    int64_t dayOffsetSeconds = 0;
    int64_t activeSince = 0;
};

/// The read-only tallies the live view is made of. Every backend runs the same SQL (with `?` for its
/// bound values, numbered for PostgreSQL), so a figure means the same on SQLite and PostgreSQL.
enum class LiveTally {
    ActiveNow,           ///< players: distinct players seen since activeSince
    ActivePerDay,        ///< day, players
    AccountsPerDay,      ///< day, accounts made
    EventsPerDay,        ///< day, kind, count (logins, daily rewards, refusals and limits)
    EventsPerHour,       ///< hour, kind, count
    RedemptionsPerDay,   ///< day, referral (0 a code, 1 a friend's key), count, money, diamond
    GiverPayoutsPerDay,  ///< day, count, money, diamond: referral rewards collected by the keys' owners
    ReportsPerDayScene,  ///< day, scene, reports, shots, spent, won (gift left out), gift, seconds
    OpenSuggestions,     ///< suggestions without a reply
};
inline constexpr LiveTally kLiveTallies[] = {
    LiveTally::ActiveNow,          LiveTally::ActivePerDay,       LiveTally::AccountsPerDay,
    LiveTally::EventsPerDay,       LiveTally::EventsPerHour,      LiveTally::RedemptionsPerDay,
    LiveTally::GiverPayoutsPerDay, LiveTally::ReportsPerDayScene, LiveTally::OpenSuggestions,
};

/// A tally's rows, every value as the database prints it (whole numbers in decimal).
using TallyRows = std::vector<std::vector<std::string>>;

/// The SQL of a tally, with `?` for each of liveTallyValues(); the same in every backend.
const char* liveTallySql(LiveTally tally);
std::vector<int64_t> liveTallyValues(LiveTally tally, const LiveRange& range);
/// The same SQL with its `?` numbered $1, $2, ... as PostgreSQL binds them; kept for the process's
/// life, as prepared statements are found again by the text's address.
const char* liveTallySqlNumbered(LiveTally tally);

}  // namespace zombies::server
