#include "LiveView.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

#include "ActivityLog.h"
#include "BoardQueries.h"
#include "Secrets.h"
#include "protocol/ReturnBand.h"

namespace zombies::server {

using nlohmann::json;

namespace {

constexpr int64_t kDay = 86400;

int64_t number(const std::string& text) {
    try {
        return text.empty() ? 0 : std::stoll(text);
    } catch (...) {
        return 0;
    }
}

std::string utcText(int64_t seconds, const char* format) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// won / spent, or null when nothing was spent.
json ratio(int64_t won, int64_t spent) {
    if (spent <= 0) return nullptr;
    return static_cast<double>(won) / static_cast<double>(spent);
}

// The cookie's value from a Cookie header ("a=1; zombies_live=...; b=2").
std::string cookieValue(const std::string& header) {
    const std::string name = std::string(LiveView::kCookie) + "=";
    size_t at = 0;
    while (at < header.size()) {
        while (at < header.size() && (header[at] == ' ' || header[at] == ';')) ++at;
        const size_t end = std::min(header.find(';', at), header.size());
        if (header.compare(at, name.size(), name) == 0)
            return header.substr(at + name.size(), end - at - name.size());
        at = end;
    }
    return {};
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

LiveView::LiveView(GameStore& store, ActivityLog& activity, int dayOffsetMinutes)
    : store_(store), activity_(activity), dayOffsetSeconds_(int64_t{dayOffsetMinutes} * 60) {}

int64_t LiveView::dayOf(int64_t seconds) const {
    const int64_t local = seconds + dayOffsetSeconds_;
    return local >= 0 ? local / kDay : (local - kDay + 1) / kDay;
}

std::string LiveView::dayText(int64_t day) const {
    return utcText(day * kDay, "%Y-%m-%d");
}

json LiveView::figures(int64_t now, int days) {
    days = std::clamp(days, 1, kMaxDays);
    // What this process counted goes in first, so the figures hold every request answered so far.
    activity_.flush(store_);
    LiveRange range;
    range.today = dayOf(now);
    range.toDay = range.today;
    range.fromDay = range.today - days + 1;
    range.fromHour = now / 3600 - kHoursShown + 1;
    range.dayOffsetSeconds = dayOffsetSeconds_;
    range.activeSince = now - kActiveSeconds;
    auto tally = [&](LiveTally t) { return store_.liveTally(t, range); };

    // One object per day, every figure 0 until a tally says otherwise.
    static const char* kDayFigures[] = {
        "active",        "accounts",     "logins",        "daily_rewards",  "codes",
        "code_money",    "code_diamond", "referrals",     "referral_money", "referral_diamond",
        "giver_payouts", "giver_money",  "giver_diamond", "reports",        "shots",
        "spent",         "won",          "gift",          "seconds"};
    std::map<int64_t, json> byDay;
    for (int64_t day = range.fromDay; day <= range.toDay; ++day) {
        json& d = byDay[day];
        d["day"] = dayText(day);
        for (const char* name : kDayFigures) d[name] = 0;
    }
    auto add = [&](int64_t day, const char* name, int64_t value) {
        auto it = byDay.find(day);
        if (it != byDay.end()) it->second[name] = it->second[name].get<int64_t>() + value;
    };
    for (const auto& row : tally(LiveTally::ActivePerDay)) add(number(row[0]), "active", number(row[1]));
    for (const auto& row : tally(LiveTally::AccountsPerDay)) add(number(row[0]), "accounts", number(row[1]));
    for (const auto& row : tally(LiveTally::EventsPerDay)) {
        if (row[1] == ActivityLog::kLogin) add(number(row[0]), "logins", number(row[2]));
        if (row[1] == ActivityLog::kDailyReward) add(number(row[0]), "daily_rewards", number(row[2]));
    }
    for (const auto& row : tally(LiveTally::RedemptionsPerDay)) {
        const bool referral = row[1] == "1";
        const int64_t day = number(row[0]);
        add(day, referral ? "referrals" : "codes", number(row[2]));
        add(day, referral ? "referral_money" : "code_money", number(row[3]));
        add(day, referral ? "referral_diamond" : "code_diamond", number(row[4]));
    }
    for (const auto& row : tally(LiveTally::GiverPayoutsPerDay)) {
        add(number(row[0]), "giver_payouts", number(row[1]));
        add(number(row[0]), "giver_money", number(row[2]));
        add(number(row[0]), "giver_diamond", number(row[3]));
    }
    struct Flow {
        int64_t reports = 0, shots = 0, spent = 0, won = 0, gift = 0, seconds = 0;
    };
    std::map<int64_t, Flow> byScene;
    json returns = json::array();
    for (const auto& row : tally(LiveTally::ReportsPerDayScene)) {
        const int64_t day = number(row[0]);
        const Flow f{number(row[2]), number(row[3]), number(row[4]),
                     number(row[5]), number(row[6]), number(row[7])};
        add(day, "reports", f.reports);
        add(day, "shots", f.shots);
        add(day, "spent", f.spent);
        add(day, "won", f.won);
        add(day, "gift", f.gift);
        add(day, "seconds", f.seconds);
        Flow& s = byScene[number(row[1])];
        s.reports += f.reports;
        s.shots += f.shots;
        s.spent += f.spent;
        s.won += f.won;
        s.gift += f.gift;
        s.seconds += f.seconds;
        returns.push_back({{"day", dayText(day)},
                           {"scene", number(row[1])},
                           {"reports", f.reports},
                           {"spent", f.spent},
                           {"won", f.won},
                           {"return", ratio(f.won, f.spent)}});
    }
    json dayList = json::array();
    for (auto& [day, d] : byDay) {
        d["return"] = ratio(d["won"].get<int64_t>(), d["spent"].get<int64_t>());
        dayList.push_back(d);
    }
    json scenes = json::array();
    for (const auto& [scene, f] : byScene) {
        scenes.push_back({{"scene", scene},
                          {"reports", f.reports},
                          {"shots", f.shots},
                          {"spent", f.spent},
                          {"won", f.won},
                          {"gift", f.gift},
                          {"seconds", f.seconds},
                          {"return", ratio(f.won, f.spent)}});
    }

    // The hours, every one of the span listed, with what was counted in it.
    std::map<int64_t, json> byHour;
    for (int64_t hour = range.fromHour; hour <= now / 3600; ++hour) byHour[hour] = json::object();
    std::set<std::string> refusalKinds;
    for (const auto& row : tally(LiveTally::EventsPerHour)) {
        auto it = byHour.find(number(row[0]));
        if (it == byHour.end()) continue;
        it->second[row[1]] = number(row[2]);
        if (row[1] != ActivityLog::kLogin && row[1] != ActivityLog::kDailyReward) refusalKinds.insert(row[1]);
    }
    json hours = json::array();
    for (const auto& [hour, counts] : byHour)
        hours.push_back({{"hour", utcText(hour * 3600, "%Y-%m-%d %H:00")}, {"counts", counts}});

    const TallyRows active = tally(LiveTally::ActiveNow);
    const TallyRows open = tally(LiveTally::OpenSuggestions);
    json suggestions = json::array();
    for (const Suggestion& s : store_.unansweredSuggestions(kSuggestionsShown)) {
        suggestions.push_back({{"id", s.id},
                               {"user_id", s.userId},
                               {"text", s.text},
                               {"created", utcText(s.created, "%Y-%m-%d %H:%M:%S")}});
    }
    // Battles whose records did not replay to what their reports claim (or that no verifier here
    // can replay), newest first, and the records still waiting for a verifier.
    json unverified = json::array();
    for (const UnverifiedBattle& b : store_.unverifiedBattles(kUnverifiedShown)) {
        unverified.push_back({{"user_id", b.userId},
                              {"report_id", b.reportId},
                              {"verdict", checkVerdictName(b.verdict)},
                              {"parted_at", b.partedAt},
                              {"why", b.why},
                              {"judged", utcText(b.judged, "%Y-%m-%d %H:%M:%S")}});
    }
    return {{"generated", utcText(now, "%Y-%m-%d %H:%M:%S UTC")},
            {"now", now},
            {"today", dayText(range.today)},
            {"day_zone_minutes", dayOffsetSeconds_ / 60},
            {"band", {{"low", protocol::kLongRunReturnLow}, {"high", protocol::kLongRunReturnHigh}}},
            {"active_now", active.empty() ? 0 : number(active[0][0])},
            {"active_minutes", kActiveSeconds / 60},
            {"days", dayList},
            {"scenes", scenes},
            {"returns", returns},
            {"hours", hours},
            {"refusal_kinds", refusalKinds},
            {"open_suggestions", open.empty() ? 0 : number(open[0][0])},
            {"suggestions", suggestions},
            {"pending_checks", store_.pendingBattleChecks()},
            {"unverified", unverified}};
}

bool LiveView::keyMatches(const std::string& given, const std::string& adminKey) {
    // Digests first: the comparison then takes the same time whatever the lengths.
    return !adminKey.empty() && Secrets::equal(Secrets::digest(given), Secrets::digest(adminKey));
}

std::string LiveView::newCookie(const std::string& adminKey, int64_t now) {
    const std::string expiry = std::to_string(now + kCookieSeconds);
    return std::string(kCookie) + "=" + expiry + "." + Secrets::sign(adminKey, "live " + expiry) +
           "; Max-Age=" + std::to_string(kCookieSeconds) + "; Path=/admin/; HttpOnly; SameSite=Strict";
}

bool LiveView::signedIn(const std::string& cookieHeader, const std::string& adminKey, int64_t now) {
    if (adminKey.empty()) return false;
    const std::string value = cookieValue(cookieHeader);
    const size_t dot = value.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 19) return false;
    const std::string expiry = value.substr(0, dot);
    if (!std::all_of(expiry.begin(), expiry.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (!Secrets::equal(value.substr(dot + 1), Secrets::sign(adminKey, "live " + expiry))) return false;
    return number(expiry) > now;
}

std::string LiveView::csrf(const std::string& cookieHeader, const std::string& adminKey) {
    return Secrets::sign(adminKey, "form " + cookieValue(cookieHeader));
}

std::string LiveView::signInPage(const std::string& message) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Zombies live view: sign "
           "in</title><link rel=\"icon\" href=\"data:,\"><link rel=\"stylesheet\" "
           "href=\"/admin/live/live.css\"></head><body class=\"signin\">"
           "<h1>Zombies live view</h1>" +
           (message.empty() ? std::string() : "<p class=\"message\">" + escapeHtml(message) + "</p>") +
           "<form method=\"post\" action=\"/admin/live\"><label>Admin key <input type=\"password\" "
           "name=\"admin_key\" autocomplete=\"current-password\" autofocus></label> <button "
           "type=\"submit\">Sign in</button></form></body></html>\n";
}

}  // namespace zombies::server
