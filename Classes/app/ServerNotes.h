#pragma once

#include <string>
#include <vector>

#include "app/SharedState.h"

// What the server's replies left for the screens to show: the daily-login state, the pending giver
// reward, the player's reward keys and the newest announcement.
class ServerNotes : public SharedState<ServerNotes> {
public:
    void reset() { *this = ServerNotes(); }

    // Set to 1 when the daily-login reward has been taken.
    int dailyLoginRewardTaken = 1;
    // The daily-login day count, from the daily-reward reply.
    int continuousLoginCount = 0;
    // The coins and crystals of the pending giver reward, from the reward-give check.
    int rewardGiveDone = 0;
    int rewardGiveTotal = 0;
    // The newest announcement text, shown by the news window.
    std::string announcementText;
    // The player's own reward keys, from reward_key_give.
    std::vector<std::string> rewardKeys;
};
