#pragma once
// The names the game client and the game server share: the base paths below the server address,
// the scripts and files on each, and the request parameters and reply elements they exchange. The
// client (Classes/net) and the reference server (server/) both take them from here, so a script or
// a field is named in one place. Header only; it includes nothing of either side.
//
// Adding a script: one constant here (and in the list of its base at the end), its message row in the client
// manager of its base (PHPProtocolMgr for the game base, PHPKeychainMgr for the marketing base) and its route
// in GameServer::addRoutes. Adding a reply field: one constant in `field`, the server script that writes
// it and the client handler that reads it.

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
inline constexpr const char* kAchievementList = "achievement_list.php";
inline constexpr const char* kAchievementClaim = "achievement_claim.php";
inline constexpr const char* kBattleReport = "battle_report.php";
inline constexpr const char* kDailyBoard = "daily_board.php";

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

// ---- request parameters and reply elements ---------------------------------------------------
// Lists in a reply are a count element and groups named prefix0, prefix1, ... (see the prefixes).
namespace field {

// Sent with every request.
inline constexpr const char* kStartId = "startid";
inline constexpr const char* kToken = "token";  // also the login reply's session token

// Device and account.
inline constexpr const char* kUserId = "user_id";     // also in the login reply
inline constexpr const char* kUsername = "username";  // also in the login and create replies
inline constexpr const char* kIfa = "ifa";
inline constexpr const char* kIdfa = "idfa";
inline constexpr const char* kMac = "mac";
inline constexpr const char* kChannel = "channel";  // the create request's number; the channel reply's name
inline constexpr const char* kChannelId = "channel_id";
inline constexpr const char* kClientVersion = "client_version";
inline constexpr const char* kPushToken = "push_token";

// Device description (get_android_device_info).
inline constexpr const char* kAndroidVersion = "android_version";
inline constexpr const char* kCpuAbi = "cpu_abi";
inline constexpr const char* kCpuName = "cpu_name";
inline constexpr const char* kCpuNum = "cpu_num";
inline constexpr const char* kDeviceImei = "device_imei";
inline constexpr const char* kFactory = "factory";
inline constexpr const char* kMemoryAvail = "memory_avail";
inline constexpr const char* kMemoryTotal = "memory_total";
inline constexpr const char* kModel = "model";

// Answers and lists.
inline constexpr const char* kRet = "ret";
inline constexpr const char* kNum = "num";
inline constexpr const char* kDataPrefix = "data";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kInvalidToken = "itoken";  // the answer to a request without a valid session
inline constexpr const char* kNotify = "notify";
inline constexpr const char* kNotifyType = "type";

// Announcement and server list (file base).
inline constexpr const char* kBody = "body";
inline constexpr const char* kServerList = "serverlist";
inline constexpr const char* kServer = "server";
inline constexpr const char* kServerId = "id";
inline constexpr const char* kServerName = "name";
inline constexpr const char* kServerIp = "ip";
inline constexpr const char* kServerPort = "port";
inline constexpr const char* kServerStatus = "status";
inline constexpr const char* kServerOrder = "order";

// Resource version and server data.
inline constexpr const char* kResVersion = "res_version";
inline constexpr const char* kSwitchNum = "switch_num";
inline constexpr const char* kSwitchDataPrefix = "switch_num_data";
inline constexpr const char* kAppStoreReviewAd = "app_store_review_ad";
inline constexpr const char* kInnerAd = "inner_ad";
inline constexpr const char* kBouns = "bouns";
inline constexpr const char* kNewuserGift = "newuser_gift";
inline constexpr const char* kRewardKeyNum = "reward_key_num";
inline constexpr const char* kRewardKeyDataPrefix = "reward_key_data";
inline constexpr const char* kEntry = "entry";
inline constexpr const char* kMoney = "money";
inline constexpr const char* kDiamond = "diamond";

// Daily reward.
inline constexpr const char* kIsReward = "is_reward";  // also in the inner-ad reward groups
inline constexpr const char* kContinuesCounts = "continues_counts";
inline constexpr const char* kWechatReward = "wechat_reward";
inline constexpr const char* kWeiboReward = "weibo_reward";

// Suggestions and reward keys.
inline constexpr const char* kSuggestion = "suggestion";
inline constexpr const char* kReply = "reply";
inline constexpr const char* kCommitTime = "commit_time";
inline constexpr const char* kRewardKey = "reward_key";

// Battle report (battle_report): the request's fields; the reply names the report it answers for.
inline constexpr const char* kReportId = "report_id";
inline constexpr const char* kReportScene = "scene";
inline constexpr const char* kReportLevel = "level";
inline constexpr const char* kReportShots = "shots";
inline constexpr const char* kReportSpent = "spent";
inline constexpr const char* kReportWonDrops = "won_drops";
inline constexpr const char* kReportWonLevel = "won_level";
inline constexpr const char* kReportWonGift = "won_gift";
inline constexpr const char* kReportWonMiniGame = "won_minigame";
inline constexpr const char* kReportSeconds = "seconds";
inline constexpr const char* kReportEndedAt = "ended_at";
inline constexpr const char* kReportBuild = "build";
inline constexpr const char* kReportRecord = "record";  // optional: an attached record of the battle

// Daily board (daily_board): the server's day and two boards of groups catchN / wonN, each place
// with its rank, the player's name and the value; the asker's own place on each (0: none).
inline constexpr const char* kBoardDate = "date";
inline constexpr const char* kBoardCatchCount = "catch_num";
inline constexpr const char* kBoardCatchPrefix = "catch";
inline constexpr const char* kBoardWonCount = "won_num";
inline constexpr const char* kBoardWonPrefix = "won";
inline constexpr const char* kBoardRank = "rank";
inline constexpr const char* kBoardName = "name";
inline constexpr const char* kBoardValue = "value";
inline constexpr const char* kBoardOwnCatchRank = "own_catch_rank";
inline constexpr const char* kBoardOwnCatchValue = "own_catch_value";
inline constexpr const char* kBoardOwnWonRank = "own_won_rank";
inline constexpr const char* kBoardOwnWonValue = "own_won_value";

// Install report.
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kMessage = "message";
inline constexpr const char* kRes = "res";

// Inner ads (marketing base).
inline constexpr const char* kOurAppsEntry = "our_apps_entry";
inline constexpr const char* kAppEntry = "app_entry";
inline constexpr const char* kUid = "uid";
inline constexpr const char* kName = "name";
inline constexpr const char* kDesc = "desc";
inline constexpr const char* kAppLink = "appLink";
inline constexpr const char* kIconName = "iconName";
inline constexpr const char* kRewardCounts = "rewardCounts";
inline constexpr const char* kRewardName = "rewardName";
inline constexpr const char* kPlaySecond = "play_second";
inline constexpr const char* kIsCpc = "is_cpc";
inline constexpr const char* kRewardType = "reward_type";
inline constexpr const char* kIsActiveEntry = "is_active_entry";

// Achievements.
inline constexpr const char* kAchievementId = "achievement_id";    // one achievement (claim, list groups)
inline constexpr const char* kAchievementIds = "achievement_ids";  // the reached ids, comma separated
inline constexpr const char* kClaimed = "claimed";                 // 1 once the reward has been paid

}  // namespace field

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
    kAchievementList,
    kAchievementClaim,
    kBattleReport,
    kDailyBoard,
};
inline constexpr const char* kFileNames[] = {kServerList, kAnnounce};
inline constexpr const char* kMarketingScripts[] = {
    kKeychainCreate, kKeychainLogin,   kGetChannel,          kQueryAppsInfo,
    kInnerAdShowLog, kInnerAdClickLog, kInnerAdActiveReward, kInnerAdActive,
};

}  // namespace protocol
