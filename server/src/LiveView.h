#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "GameStore.h"

namespace zombies::server {

class ActivityLog;

/// The operator's live view: the figures of the last days (players, accounts, logins, daily rewards,
/// codes and referral payouts, battle reports and their return in the field beside the simulator's
/// band, refusals and limits per hour, the open suggestions, the battles that did not verify) as JSON, and
/// the sign-in that guards the page. The page itself (server/web) draws the JSON in the browser.
///
/// Sign-in: the admin key, posted once, gives a cookie "<expiry>.<HMAC of the expiry under the key>",
/// which every server process sharing the key accepts until it expires and which cannot be made
/// without the key. Forms the page posts carry a second value made the same way (csrf()).
class LiveView {
public:
    static constexpr const char* kCookie = "zombies_live";
    static constexpr int64_t kCookieSeconds = 12 * 3600;
    static constexpr int kDefaultDays = 14;
    static constexpr int kMaxDays = 90;
    static constexpr int kHoursShown = 48;
    /// A player counts as active now when seen in this many seconds.
    static constexpr int64_t kActiveSeconds = 300;
    static constexpr int kSuggestionsShown = 50;
    static constexpr int kUnverifiedShown = 50;

    LiveView(GameStore& store, ActivityLog& activity, int dayOffsetMinutes);

    /// The figures of the `days` days up to the one holding `now`.
    nlohmann::json figures(int64_t now, int days);

    // --- sign-in
    static bool keyMatches(const std::string& given, const std::string& adminKey);
    /// The Set-Cookie value of a sign-in at `now`.
    static std::string newCookie(const std::string& adminKey, int64_t now);
    /// The cookie's value from a Cookie header, when it is a valid, unexpired sign-in.
    static bool signedIn(const std::string& cookieHeader, const std::string& adminKey, int64_t now);
    /// The value the page's forms carry for the sign-in of `cookieHeader`.
    static std::string csrf(const std::string& cookieHeader, const std::string& adminKey);

    /// The sign-in page, with `message` (escaped) above its form.
    static std::string signInPage(const std::string& message);

private:
    int64_t dayOf(int64_t seconds) const;
    std::string dayText(int64_t day) const;

    GameStore& store_;
    ActivityLog& activity_;
    int64_t dayOffsetSeconds_;
};

}  // namespace zombies::server
