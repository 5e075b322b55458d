#include "battle/BattleAnalytics.h"

#include <string>

#include "app/WorldPacket.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "platform/common/TalkingDataThread.h"

namespace {

void send(WorldPacket& packet) {
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

}  // namespace

void BattleAnalytics::sendShotCounts(const BattleRules& rules) {
    for (const auto& [price, count] : rules.getShotCounters()) {
        if (count == 0) continue;
        WorldPacket packet(TalkingDataThread::OpUse);
        packet << std::to_string(price) << static_cast<double>(count);
        send(packet);
    }
}

void BattleAnalytics::noteBalance(unsigned balance, unsigned level) {
    if (balance > MaxCoin) MaxCoin = balance;
    if (balance != 0) return;
    WorldPacket lost(TalkingDataThread::OpMissionBegin);
    lost << std::string("10000");
    send(lost);
    WorldPacket peak(TalkingDataThread::OpMissionFailed);
    peak << std::string("10000") << std::to_string(MaxCoin);
    send(peak);
    WorldPacket dead(TalkingDataThread::OpNoCoin);
    dead << std::string("dead") << std::to_string(level);
    send(dead);
    MaxCoin = 0;
}

void BattleAnalytics::offlineRewardPaid(unsigned amount) {
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency);
    packet << static_cast<double>(amount) << std::string("104");
    send(packet);
}
