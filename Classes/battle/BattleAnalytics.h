#pragma once

class BattleRules;

// The battle's analytics packets, handed to the analytics thread (TalkingDataThread): the shots
// per weapon price (every minute), the balance running out with the highest balance since it last
// did (`MaxCoin`), and the offline reward paid.
class BattleAnalytics {
public:
    static void sendShotCounts(const BattleRules& rules);
    // Keeps `MaxCoin` and tells of a balance of 0 (then counting the peak from 0 again).
    static void noteBalance(unsigned balance, unsigned level);
    static void offlineRewardPaid(unsigned amount);
};
