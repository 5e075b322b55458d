#include "LiveQueries.h"

#include <iterator>

namespace zombies::server {

namespace {

// A time in seconds as its calendar day in the day zone: (t + offset) / 86400, whole days.
constexpr int64_t kDay = 86400;

}  // namespace

const char* liveTallySql(LiveTally tally) {
    switch (tally) {
        case LiveTally::ActiveNow:
            return "SELECT COUNT(DISTINCT user_id) FROM player_days WHERE day >= ? AND last_seen >= ?";
        case LiveTally::ActivePerDay:
            return "SELECT day, COUNT(*) FROM player_days WHERE day >= ? AND day <= ? GROUP BY day ORDER BY "
                   "day";
        case LiveTally::AccountsPerDay:
            return "SELECT (created + CAST(? AS BIGINT)) / 86400 AS d, COUNT(*) FROM accounts "
                   "WHERE created >= ? AND created < ? GROUP BY d ORDER BY d";
        case LiveTally::EventsPerDay:
            return "SELECT (hour * 3600 + CAST(? AS BIGINT)) / 86400 AS d, kind, SUM(count) FROM "
                   "activity_counts "
                   "WHERE hour >= ? AND hour < ? GROUP BY d, kind ORDER BY d, kind";
        case LiveTally::EventsPerHour:
            return "SELECT hour, kind, count FROM activity_counts WHERE hour >= ? ORDER BY hour, kind";
        case LiveTally::RedemptionsPerDay:
            return "SELECT (created + CAST(? AS BIGINT)) / 86400 AS d, CASE WHEN giver IS NULL THEN 0 ELSE 1 "
                   "END "
                   "AS referral, COUNT(*), SUM(money), SUM(diamond) FROM redemptions WHERE created >= ? AND "
                   "created < ? GROUP BY d, referral ORDER BY d, referral";
        case LiveTally::GiverPayoutsPerDay:
            return "SELECT (collected + CAST(? AS BIGINT)) / 86400 AS d, COUNT(*), SUM(giver_money), "
                   "SUM(giver_diamond) FROM redemptions WHERE collected >= ? AND collected < ? GROUP BY d "
                   "ORDER BY d";
        case LiveTally::ReportsPerDayScene:
            return "SELECT (received + CAST(? AS BIGINT)) / 86400 AS d, scene, COUNT(*), SUM(shots), "
                   "SUM(spent), "
                   "SUM(won_drops + won_level + won_minigame), SUM(won_gift), SUM(seconds) FROM "
                   "battle_reports "
                   "WHERE received >= ? AND received < ? GROUP BY d, scene ORDER BY d, scene";
        case LiveTally::OpenSuggestions:
            return "SELECT COUNT(*) FROM suggestions WHERE reply = ''";
    }
    return "";
}

std::vector<int64_t> liveTallyValues(LiveTally tally, const LiveRange& r) {
    // The first second of fromDay and the first after toDay, in UTC.
    const int64_t from = r.fromDay * kDay - r.dayOffsetSeconds;
    const int64_t to = (r.toDay + 1) * kDay - r.dayOffsetSeconds;
    switch (tally) {
        case LiveTally::ActiveNow:
            return {r.today - 1, r.activeSince};
        case LiveTally::ActivePerDay:
            return {r.fromDay, r.toDay};
        case LiveTally::EventsPerDay:
            return {r.dayOffsetSeconds, from / 3600, (to + 3599) / 3600};
        case LiveTally::EventsPerHour:
            return {r.fromHour};
        case LiveTally::AccountsPerDay:
        case LiveTally::RedemptionsPerDay:
        case LiveTally::GiverPayoutsPerDay:
        case LiveTally::ReportsPerDayScene:
            return {r.dayOffsetSeconds, from, to};
        case LiveTally::OpenSuggestions:
            return {};
    }
    return {};
}

namespace {

std::string numberedPlaceholders(const std::string& sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?') {
            out += '$' + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

const char* liveTallySqlNumbered(LiveTally tally) {
    static const std::vector<std::string> numbered = [] {
        std::vector<std::string> all;
        for (LiveTally t : kLiveTallies) all.push_back(numberedPlaceholders(liveTallySql(t)));
        return all;
    }();
    for (size_t i = 0; i < std::size(kLiveTallies); ++i)
        if (kLiveTallies[i] == tally) return numbered[i].c_str();
    return "";
}

}  // namespace zombies::server
