#pragma once
// The names the game client and the game server share: the base paths below the server address
// and the scripts and files on each. The client (Classes/net) and the reference server (server/)
// both take them from here, so a script is named in one place. Header only; it includes nothing
// of either side.
//
// Adding a script: one constant here (and in the list of its base at the end), its message row in the client
// manager of its base (PHPProtocolMgr for the game base, PHPKeychainMgr for the marketing base) and its route
// in GameServer::addRoutes.

namespace protocol {

// ---- base paths, relative to the server address (which ends with '/') --------------------------
inline constexpr const char* kGameBase = "zombieHttpServer/game/";
inline constexpr const char* kFileBase = "zombieHttpServer/file/";
inline constexpr const char* kUpdateBase = "zombieHttpServer/update/";
inline constexpr const char* kMarketingBase = "marketing/";
inline constexpr const char* kMarketingImageBase = "marketing/image/";

// ---- game base -------------------------------------------------------------------------------
inline constexpr const char* kPing = "ping.php";
inline constexpr const char* kDailyReward = "daily_reward.php";
inline constexpr const char* kDailyRewardGet = "daily_reward_get.php";
inline constexpr const char* kExitGame = "exit_game.php";
inline constexpr const char* kResVersion = "res_version.php";
inline constexpr const char* kSuggestionCommit = "suggestion_commit.php";
inline constexpr const char* kSuggestionQuery = "suggestion_query.php";
inline constexpr const char* kRewardKeyGive = "reward_key_give.php";
inline constexpr const char* kRewardKeyGet = "reward_key_get.php";
inline constexpr const char* kRewardKeyGiverGet = "reward_key_giver_get.php";
inline constexpr const char* kSendPushToken = "send_push_token.php";
inline constexpr const char* kRecordExitTime = "record_exit_time.php";
inline constexpr const char* kDataFromServer = "data_from_server.php";
inline constexpr const char* kRewardKeyGiverGetCheck = "reward_key_giver_get_check.php";
inline constexpr const char* kActivateGame = "limei_ad_activate_game.php";
inline constexpr const char* kQueryActivateGame = "query_activate_game.php";
inline constexpr const char* kAndroidDeviceInfo = "get_android_device_info.php";

// ---- file base -------------------------------------------------------------------------------
inline constexpr const char* kServerList = "serverlist.xml";
inline constexpr const char* kAnnounce = "announce.xml";

// ---- update base -----------------------------------------------------------------------------
inline constexpr const char* kUpdateFileList = "newfiles.txt";

// ---- marketing base --------------------------------------------------------------------------
inline constexpr const char* kKeychainCreate = "keychain_create.php";
inline constexpr const char* kKeychainLogin = "keychain_login.php";
inline constexpr const char* kGetChannel = "get_channel.php";
inline constexpr const char* kQueryAppsInfo = "query_apps_info.php";
inline constexpr const char* kInnerAdShowLog = "inner_ad_show_log.php";
inline constexpr const char* kInnerAdClickLog = "inner_ad_click_log.php";
inline constexpr const char* kInnerAdActiveReward = "inner_ad_active_reward.php";
inline constexpr const char* kInnerAdActive = "inner_ad_active.php";
// The channel activation scripts, in the order of the client's channel messages.
inline constexpr const char* kChannelScripts[] = {
    "zombie/zombie_active_win32_default.php",    "zombie/zombie_active_android_default.php",
    "zombie/zombie_active_android_mobilemm.php", "zombie/zombie_active_android_pushi.php",
    "zombie/zombie_active_android_shoumeng.php", "zombie/zombie_active_android_suyou.php",
};

// ---- every name of each base, for checks that client and server agree --------------------------
inline constexpr const char* kGameScripts[] = {
    kPing,
    kDailyReward,
    kDailyRewardGet,
    kExitGame,
    kResVersion,
    kSuggestionCommit,
    kSuggestionQuery,
    kRewardKeyGive,
    kRewardKeyGet,
    kRewardKeyGiverGet,
    kSendPushToken,
    kRecordExitTime,
    kDataFromServer,
    kRewardKeyGiverGetCheck,
    kActivateGame,
    kQueryActivateGame,
    kAndroidDeviceInfo,
};
inline constexpr const char* kFileNames[] = {kServerList, kAnnounce};
inline constexpr const char* kMarketingScripts[] = {
    kKeychainCreate, kKeychainLogin,   kGetChannel,          kQueryAppsInfo,
    kInnerAdShowLog, kInnerAdClickLog, kInnerAdActiveReward, kInnerAdActive,
};

}  // namespace protocol
