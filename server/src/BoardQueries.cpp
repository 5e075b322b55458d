#include "BoardQueries.h"

namespace zombies::server {

namespace {

const char* column(BoardKind kind) {
    return kind == BoardKind::BiggestCatch ? "biggest_catch" : "won";
}

std::string forBackend(std::string sql, bool sqlite) {
    if (sqlite)
        for (char& c : sql)
            if (c == '$') c = '?';
    return sql;
}

// Each player's best verified battle of the day.
std::string best(BoardKind kind) {
    return std::string("SELECT user_id, MAX(") + column(kind) +
           ") AS v FROM battle_checks WHERE day = $1 AND state = 'verified' GROUP BY user_id";
}

}  // namespace

namespace {

std::string makeBoardQuery(BoardKind kind, bool sqlite) {
    return forBackend("SELECT b.user_id, a.username, b.v FROM (" + best(kind) +
                          ") b JOIN accounts a ON a.id = b.user_id ORDER BY b.v DESC, b.user_id LIMIT $2",
                      sqlite);
}

std::string makeBoardPlaceQuery(BoardKind kind, bool sqlite) {
    return forBackend("WITH best AS (" + best(kind) +
                          "), me AS (SELECT v FROM best WHERE user_id = $2) "
                          "SELECT (SELECT COUNT(*) FROM best, me WHERE best.v > me.v OR "
                          "(best.v = me.v AND best.user_id < $2)) + 1, a.username, me.v "
                          "FROM me, accounts a WHERE a.id = $2",
                      sqlite);
}

}  // namespace

// The connections keep prepared statements by the text's address: each text is made once.
const char* boardQuery(BoardKind kind, bool sqlite) {
    static const std::string texts[2][2] = {
        {makeBoardQuery(BoardKind::BiggestCatch, false), makeBoardQuery(BoardKind::BiggestCatch, true)},
        {makeBoardQuery(BoardKind::MostWon, false), makeBoardQuery(BoardKind::MostWon, true)}};
    return texts[kind == BoardKind::MostWon][sqlite].c_str();
}

const char* boardPlaceQuery(BoardKind kind, bool sqlite) {
    static const std::string texts[2][2] = {
        {makeBoardPlaceQuery(BoardKind::BiggestCatch, false),
         makeBoardPlaceQuery(BoardKind::BiggestCatch, true)},
        {makeBoardPlaceQuery(BoardKind::MostWon, false), makeBoardPlaceQuery(BoardKind::MostWon, true)}};
    return texts[kind == BoardKind::MostWon][sqlite].c_str();
}

const char* checkVerdictName(CheckVerdict verdict) {
    switch (verdict) {
        case CheckVerdict::Verified:
            return "verified";
        case CheckVerdict::Parted:
            return "parted";
        case CheckVerdict::Unreplayable:
            return "unreplayable";
    }
    return "unreplayable";
}

}  // namespace zombies::server
