#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zombies::server {

/// One row of the reward table the game receives (reward-key entries: coins and crystals).
struct RewardEntry {
    int entry = 0;
    int64_t money = 0;
    int64_t diamond = 0;
};

/// A code from the configuration that any player may redeem once (a campaign code).
struct ExchangeCode {
    std::string code;          ///< lower case; the game lower-cases what the player types
    int entry = 0;             ///< row of the reward table it pays
    int64_t maxRedeemers = 0;  ///< 0: unlimited
    int64_t expires = 0;       ///< UTC seconds from which it is refused as expired; 0: never
};

/// The distribution channel a channel script answers with.
struct ChannelInfo {
    int id = 0;
    std::string name;
};

/// One cross-promoted application of the inner-ad panel.
struct InnerAdApp {
    int entry = 0;
    std::string name, desc, appLink, iconName;
    int64_t rewardCounts = 0;
    std::string rewardName;
    int playSecond = 20;
    int isCpc = 0;
    int rewardType = 0;  ///< row of the reward table its reward comes from
};

/// What a public server refuses, per hour or minute and per process; 0 turns a limit off.
struct ServerLimits {
    int64_t accountsPerDeviceHour = 5;       ///< keychain_create per advertising id or hardware address
    int64_t accountsPerAddressHour = 60;     ///< keychain_create per source address
    int64_t requestsPerAccountMinute = 600;  ///< scripts with user_id, per account
};

/// Everything the content folder's "server.json" sets. Every field has a default, so a missing file
/// gives a working, empty server.
struct ServerConfig {
    /// The resource version res_version.php reports; empty: the trimmed text of "update/version.txt".
    std::string resVersion;
    int appStoreReviewAd = 0, innerAd = 0, bouns = 0, newuserGift = 0;
    std::vector<RewardEntry> rewardTable;
    int keysPerAccount = 3;
    int redeemEntry = 1;  ///< reward-table row paid to whoever redeems a player's key
    int giverEntry = 2;   ///< reward-table row owed to the key's owner per redemption
    std::vector<ExchangeCode> exchangeCodes;
    /// Channel scripts by name without ".php" ("get_channel", "zombie_active_android_pushi", ...).
    std::map<std::string, ChannelInfo> channels;
    std::vector<InnerAdApp> innerAds;
    int dayOffsetMinutes = 0;  ///< calendar days for the daily reward start at UTC + this offset
    int sessionDays = 30;      ///< a login token stays valid this long
    int loginTestRet = 0;      ///< non-zero: keychain_login answers this ret (testing the game's paths)
    int loginTestCount = 0;    ///< how many logins loginTestRet applies to; 0: all
    std::string adminKey;      ///< empty: the admin scripts are off
    /// Where the state lives: empty for the embedded SQLite file in the data folder, or a PostgreSQL
    /// address "postgresql://user@host:port/database". --db and ZOMBIES_SERVER_DB replace it.
    std::string database;
    ServerLimits limits;

    /// Reads `file`; a missing file yields the defaults. False with `error` set on unreadable JSON or a
    /// field of the wrong type or range.
    static bool load(const std::filesystem::path& file, ServerConfig& out, std::string& error);

    std::optional<RewardEntry> reward(int entry) const;
    const ExchangeCode* exchangeCode(const std::string& code) const;
    const InnerAdApp* innerAdApp(int entry) const;
};

}  // namespace zombies::server
