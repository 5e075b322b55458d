#pragma once

#include <filesystem>
#include <string>

#include "GameStore.h"
#include "ScriptRequest.h"
#include "ServerConfig.h"
#include "XmlReply.h"

namespace zombies::server {

/// The scripts of the game base ("zombieHttpServer/game/"). Each takes the parameters the game sends
/// and answers with the elements the game reads. Scripts that carry `user_id` only run once the
/// caller's token has been checked (GameServer does that).
class GameScripts {
public:
    GameScripts(GameStore& store, const ServerConfig& config, std::filesystem::path updateFolder);

    XmlReply ping(const ScriptRequest& r);
    XmlReply dailyReward(const ScriptRequest& r);
    XmlReply dailyRewardGet(const ScriptRequest& r);
    XmlReply exitGame(const ScriptRequest& r);
    XmlReply resVersion(const ScriptRequest& r);
    XmlReply suggestionCommit(const ScriptRequest& r);
    XmlReply suggestionQuery(const ScriptRequest& r);
    XmlReply rewardKeyGive(const ScriptRequest& r);
    XmlReply rewardKeyGet(const ScriptRequest& r);
    XmlReply rewardKeyGiverGet(const ScriptRequest& r);
    XmlReply rewardKeyGiverGetCheck(const ScriptRequest& r);
    XmlReply sendPushToken(const ScriptRequest& r);
    XmlReply dataFromServer(const ScriptRequest& r);
    XmlReply activateGame(const ScriptRequest& r);
    XmlReply queryActivateGame(const ScriptRequest& r);
    XmlReply androidDeviceInfo(const ScriptRequest& r);
    XmlReply achievementList(const ScriptRequest& r);
    XmlReply achievementClaim(const ScriptRequest& r);
    XmlReply battleReport(const ScriptRequest& r);
    XmlReply dailyBoard(const ScriptRequest& r);
    // Places a board shows.
    static constexpr int kBoardPlaces = 50;
    // Admin: friends who redeem the player's first key (see the README's admin scripts).
    XmlReply adminReferralReward(const ScriptRequest& r);

    static constexpr size_t kMaxSuggestionBytes = 4000;
    static constexpr int kSuggestionsShown = 50;
    static constexpr size_t kRewardKeyLength = 12;
    // Achievement numbers are 1 to this; a list request names at most kMaxAchievementsListed of them.
    static constexpr int kMaxAchievementId = 999;
    static constexpr size_t kMaxAchievementsListed = 100;

private:
    XmlReply giverRewards(const std::vector<GiverReward>& rewards);
    std::string currentResVersion() const;

    GameStore& store_;
    const ServerConfig& config_;
    std::filesystem::path updateFolder_;
};

}  // namespace zombies::server
