#include "StoreSchema.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace zombies::server {

namespace {

// {serial}, {row}, {int64}, {session_row} and {stamp} stand for the dialect's words. Each version's
// script only adds to the one before: a database of any older version is upgraded in place.
constexpr std::string_view kSchemaV1 = R"sql(
CREATE TABLE accounts(
    id {serial},
    username TEXT NOT NULL UNIQUE,
    device_key TEXT NOT NULL UNIQUE,
    ifa TEXT NOT NULL,
    mac TEXT NOT NULL,
    channel INTEGER NOT NULL,
    created {int64} NOT NULL,
    exit_time {int64},
    push_token TEXT NOT NULL DEFAULT '',
    activated {int64});
CREATE TABLE sessions({session_row}
    token_digest TEXT PRIMARY KEY,
    user_id {int64} NOT NULL REFERENCES accounts(id),
    created {int64} NOT NULL);
CREATE INDEX sessions_user ON sessions(user_id, created);
CREATE TABLE daily_rewards(
    user_id {int64} PRIMARY KEY REFERENCES accounts(id),
    last_day {int64} NOT NULL,
    run {int64} NOT NULL);
CREATE TABLE reward_keys(
    reward_key TEXT PRIMARY KEY,
    owner {int64} NOT NULL REFERENCES accounts(id),
    slot INTEGER NOT NULL,
    UNIQUE(owner, slot));
CREATE TABLE redemptions(
    code TEXT NOT NULL,
    redeemer {int64} NOT NULL REFERENCES accounts(id),
    giver {int64} REFERENCES accounts(id),
    money {int64} NOT NULL,
    diamond {int64} NOT NULL,
    giver_money {int64} NOT NULL,
    giver_diamond {int64} NOT NULL,
    created {int64} NOT NULL,
    collected {int64},
    PRIMARY KEY(code, redeemer));
CREATE INDEX redemptions_giver ON redemptions(giver, collected);
CREATE TABLE suggestions(
    id {serial},
    user_id {int64} NOT NULL REFERENCES accounts(id),
    text TEXT NOT NULL,
    reply TEXT NOT NULL DEFAULT '',
    created {int64} NOT NULL,
    replied {int64});
CREATE INDEX suggestions_user ON suggestions(user_id, id);
CREATE TABLE ad_events(
    app_entry INTEGER NOT NULL,
    event INTEGER NOT NULL,
    day {int64} NOT NULL,
    count {int64} NOT NULL,
    PRIMARY KEY(app_entry, event, day));
CREATE TABLE app_activations(
    idfa TEXT NOT NULL,
    app_entry INTEGER NOT NULL,
    activated {int64} NOT NULL,
    rewarded {int64},
    PRIMARY KEY(idfa, app_entry));
CREATE TABLE device_reports(
    id {row},
    android_version TEXT NOT NULL,
    cpu_abi TEXT NOT NULL,
    cpu_name TEXT NOT NULL,
    cpu_num TEXT NOT NULL,
    factory TEXT NOT NULL,
    memory_avail TEXT NOT NULL,
    memory_total TEXT NOT NULL,
    model TEXT NOT NULL,
    created {int64} NOT NULL);
{stamp}
)sql";

// The achievements each player has reached; `claimed` is set once, when the reward is paid.
constexpr std::string_view kSchemaV2 = R"sql(
CREATE TABLE achievements(
    user_id {int64} NOT NULL REFERENCES accounts(id),
    achievement_id INTEGER NOT NULL,
    reached {int64} NOT NULL,
    claimed {int64},
    PRIMARY KEY(user_id, achievement_id));
{stamp}
)sql";

// The battle reports the game sends, one per account and report id (a report sent twice is kept
// once). `received` is the server's clock; `ended_at` the game's.
constexpr std::string_view kSchemaV3 = R"sql(
CREATE TABLE battle_reports(
    user_id {int64} NOT NULL REFERENCES accounts(id),
    report_id TEXT NOT NULL,
    scene INTEGER NOT NULL,
    level INTEGER NOT NULL,
    shots {int64} NOT NULL,
    spent {int64} NOT NULL,
    won_drops {int64} NOT NULL,
    won_level {int64} NOT NULL,
    won_gift {int64} NOT NULL,
    won_minigame {int64} NOT NULL,
    seconds {int64} NOT NULL,
    ended_at {int64} NOT NULL,
    build TEXT NOT NULL,
    record TEXT NOT NULL DEFAULT '',
    received {int64} NOT NULL,
    PRIMARY KEY(user_id, report_id));
CREATE INDEX battle_reports_received ON battle_reports(received);
{stamp}
)sql";

// What the live view counts that no other table keeps: events per hour (logins, daily rewards
// taken, refusals and limits hit, by kind) and the players seen each day, with the last time.
constexpr std::string_view kSchemaV4 = R"sql(
CREATE TABLE activity_counts(
    hour {int64} NOT NULL,
    kind TEXT NOT NULL,
    count {int64} NOT NULL,
    PRIMARY KEY(hour, kind));
CREATE TABLE player_days(
    day {int64} NOT NULL,
    user_id {int64} NOT NULL REFERENCES accounts(id),
    last_seen {int64} NOT NULL,
    PRIMARY KEY(day, user_id));
CREATE INDEX redemptions_created ON redemptions(created);
CREATE INDEX accounts_created ON accounts(created);
{stamp}
)sql";

// The verification of the records that reports carry: queued with the report, held by one
// verifier at a time (`taken_by`, `taken_at`), judged once (`state` verified, parted or
// unreplayable). `day` is the server's calendar day the report arrived, the day whose board a
// verified battle joins with its replayed `won` and `biggest_catch`.
constexpr std::string_view kSchemaV5 = R"sql(
CREATE TABLE battle_checks(
    user_id {int64} NOT NULL,
    report_id TEXT NOT NULL,
    day {int64} NOT NULL,
    state TEXT NOT NULL,
    taken_by TEXT NOT NULL DEFAULT '',
    taken_at {int64},
    judged {int64},
    parted_at {int64},
    why TEXT NOT NULL DEFAULT '',
    won {int64},
    biggest_catch {int64},
    PRIMARY KEY(user_id, report_id),
    FOREIGN KEY(user_id, report_id) REFERENCES battle_reports(user_id, report_id));
CREATE INDEX battle_checks_queue ON battle_checks(state, taken_at);
CREATE INDEX battle_checks_board ON battle_checks(day, state);
{stamp}
)sql";

constexpr std::string_view kSteps[] = {kSchemaV1, kSchemaV2, kSchemaV3, kSchemaV4, kSchemaV5};
static_assert(std::size(kSteps) == kLatestSchemaVersion, "one script per schema version");

}  // namespace

std::string schemaStep(int version, const SchemaDialect& dialect) {
    if (version < 1 || version > kLatestSchemaVersion) return {};
    const std::string stamp = dialect.stampVersion + std::to_string(version) + ";";
    const std::pair<std::string_view, std::string_view> words[] = {
        {"{serial}", dialect.serialKey},       {"{row}", dialect.rowKey}, {"{int64}", dialect.int64},
        {"{session_row}", dialect.sessionRow}, {"{stamp}", stamp},
    };
    std::string script(kSteps[version - 1]);
    for (const auto& [name, word] : words) {
        for (size_t at = script.find(name); at != std::string::npos; at = script.find(name, at + word.size()))
            script.replace(at, name.size(), word);
    }
    return script;
}

}  // namespace zombies::server
