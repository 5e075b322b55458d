#include "ServerConfig.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace zombies::server {

namespace {

using nlohmann::json;

// A whole number of type T, or an error naming the key: the JSON library's own conversion would
// truncate 1e99 or 5000000000 into an int without a word.
template <typename T>
T whole(const json& value, const char* key) {
    if (!value.is_number()) return value.get<T>();  // the library names the wrong type
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                          : value.is_number_integer() &&
                                value.get<int64_t>() >= std::numeric_limits<T>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) {
        throw std::out_of_range(std::string(key) + " must be a whole number from " +
                                std::to_string(std::numeric_limits<T>::min()) + " to " +
                                std::to_string(std::numeric_limits<T>::max()) + ", it is " + value.dump());
    }
    return static_cast<T>(value.get<int64_t>());
}

template <typename T>
void read(const json& object, const char* key, T& into) {
    if (!object.contains(key)) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        into = whole<T>(object.at(key), key);
    } else {
        into = object.at(key).get<T>();
    }
}

template <typename T>
T readWhole(const json& object, const char* key, T fallback) {
    T value = fallback;
    read(object, key, value);
    return value;
}

// Both bounds are allowed values. The exception is caught in load, where its text becomes part of
// the error message.
void checkRange(const char* what, int64_t value, int64_t low, int64_t high) {
    if (value < low || value > high) {
        throw std::out_of_range(std::string(what) + " must lie in " + std::to_string(low) + ".." +
                                std::to_string(high) + ", it is " + std::to_string(value));
    }
}

}  // namespace

bool ServerConfig::load(const std::filesystem::path& file, ServerConfig& out, std::string& error) {
    out = ServerConfig{};
    std::ifstream in(file);
    if (!in) {
        if (!std::filesystem::exists(file)) return true;
        error = "[ServerConfig] cannot read " + file.string() + "; check its permissions";
        return false;
    }
    try {
        json root = json::parse(in);
        read(root, "res_version", out.resVersion);
        if (root.contains("switches")) {
            const json& s = root.at("switches");
            read(s, "app_store_review_ad", out.appStoreReviewAd);
            read(s, "inner_ad", out.innerAd);
            read(s, "bouns", out.bouns);
            read(s, "newuser_gift", out.newuserGift);
        }
        for (const json& row : root.value("reward_table", json::array())) {
            RewardEntry e{whole<int>(row.at("entry"), "entry"), readWhole(row, "money", int64_t{0}),
                          readWhole(row, "diamond", int64_t{0})};
            checkRange("reward_table money", e.money, 0, INT32_MAX);
            checkRange("reward_table diamond", e.diamond, 0, INT32_MAX);
            out.rewardTable.push_back(e);
        }
        if (root.contains("referral")) {
            const json& r = root.at("referral");
            read(r, "keys_per_account", out.keysPerAccount);
            read(r, "redeem_entry", out.redeemEntry);
            read(r, "giver_entry", out.giverEntry);
            checkRange("referral keys_per_account", out.keysPerAccount, 0, 10);
        }
        for (const json& row : root.value("exchange_codes", json::array())) {
            ExchangeCode c{row.at("code").get<std::string>(), whole<int>(row.at("entry"), "entry"),
                           readWhole(row, "max_redeemers", int64_t{0}),
                           readWhole(row, "expires", int64_t{0})};
            std::transform(c.code.begin(), c.code.end(), c.code.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (c.code.empty() || c.code.size() > 16) {
                throw std::out_of_range("exchange code '" + c.code + "' must have 1 to 16 characters");
            }
            checkRange("exchange code expires", c.expires, 0, INT64_MAX);
            out.exchangeCodes.push_back(c);
        }
        const json channels = root.value("channels", json::object());
        for (const auto& [script, row] : channels.items()) {
            out.channels[script] = {whole<int>(row.at("id"), "channel id"),
                                    row.at("name").get<std::string>()};
        }
        for (const json& row : root.value("inner_ads", json::array())) {
            InnerAdApp a;
            a.entry = whole<int>(row.at("entry"), "entry");
            read(row, "name", a.name);
            read(row, "desc", a.desc);
            read(row, "appLink", a.appLink);
            read(row, "iconName", a.iconName);
            read(row, "rewardCounts", a.rewardCounts);
            read(row, "rewardName", a.rewardName);
            read(row, "play_second", a.playSecond);
            read(row, "is_cpc", a.isCpc);
            read(row, "reward_type", a.rewardType);
            out.innerAds.push_back(a);
        }
        if (root.contains("daily")) read(root.at("daily"), "utc_offset_minutes", out.dayOffsetMinutes);
        checkRange("daily utc_offset_minutes", out.dayOffsetMinutes, -14 * 60, 14 * 60);
        read(root, "session_days", out.sessionDays);
        checkRange("session_days", out.sessionDays, 1, 3650);
        if (root.contains("login_test")) {
            read(root.at("login_test"), "ret", out.loginTestRet);
            read(root.at("login_test"), "count", out.loginTestCount);
        }
        read(root, "admin_key", out.adminKey);
        read(root, "database", out.database);
        if (root.contains("limits")) {
            const json& l = root.at("limits");
            read(l, "accounts_per_device_hour", out.limits.accountsPerDeviceHour);
            read(l, "accounts_per_address_hour", out.limits.accountsPerAddressHour);
            read(l, "requests_per_account_minute", out.limits.requestsPerAccountMinute);
            checkRange("limits accounts_per_device_hour", out.limits.accountsPerDeviceHour, 0, 1000000);
            checkRange("limits accounts_per_address_hour", out.limits.accountsPerAddressHour, 0, 1000000);
            checkRange("limits requests_per_account_minute", out.limits.requestsPerAccountMinute, 0,
                       100000000);
        }
        // A code or referral that points at a row the table lacks would pay nothing without a word.
        for (const auto& code : out.exchangeCodes) {
            if (!out.reward(code.entry)) {
                throw std::out_of_range("exchange code '" + code.code + "' pays reward_table entry " +
                                        std::to_string(code.entry) + ", which the table lacks");
            }
        }
        if (root.contains("referral")) {
            for (int entry : {out.redeemEntry, out.giverEntry}) {
                if (!out.reward(entry)) {
                    throw std::out_of_range("referral names reward_table entry " + std::to_string(entry) +
                                            ", which the table lacks");
                }
            }
        }
    } catch (const std::exception& e) {
        error = "[ServerConfig] " + file.string() + ": " + e.what() + "; fix the file (see server/README.md)";
        return false;
    }
    return true;
}

std::optional<RewardEntry> ServerConfig::reward(int entry) const {
    for (const auto& e : rewardTable)
        if (e.entry == entry) return e;
    return std::nullopt;
}

// The pointer leads into this object's own list, so it holds only while the configuration lives
// and the list is unchanged. The code must already be lower case to match.
const ExchangeCode* ServerConfig::exchangeCode(const std::string& code) const {
    for (const auto& c : exchangeCodes)
        if (c.code == code) return &c;
    return nullptr;
}

// Null when no application has this entry; otherwise a pointer with the same lifetime as one from
// exchangeCode.
const InnerAdApp* ServerConfig::innerAdApp(int entry) const {
    for (const auto& a : innerAds)
        if (a.entry == entry) return &a;
    return nullptr;
}

}  // namespace zombies::server
