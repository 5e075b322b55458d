#include "battle/BattleReportMaker.h"

#include <random>

#include "ZombiesConfig.h"
#include "battle/BattleRules.h"

BattleSummary BattleReportMaker::make(const BattleRules& rules, int sceneId, unsigned level, float seconds,
                                      uint64_t now) {
    using Source = BattleRules::CoinSource;
    BattleSummary report;
    report.id = newId();
    report.scene = static_cast<uint32_t>(sceneId);
    report.level = level;
    report.shots = rules.getPaidShots();
    report.spent = rules.getSpentCoins();
    report.wonDrops = rules.getWonCoins(Source::Drops);
    report.wonLevel = rules.getWonCoins(Source::Level);
    report.wonGift = rules.getWonCoins(Source::Gift);
    report.wonMiniGame = rules.getWonCoins(Source::MiniGame);
    report.seconds = seconds > 0.0f ? static_cast<uint32_t>(seconds) : 0u;
    report.endedAt = now;
    report.version = zombies::config::kVersion;
    return report;
}

std::string BattleReportMaker::newId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    id.reserve(BattleSummary::kIdLength);
    while (id.size() < BattleSummary::kIdLength) {
        uint32_t bits = device();
        for (int i = 0; i < 8 && id.size() < BattleSummary::kIdLength; ++i, bits >>= 4)
            id += kDigits[bits & 15];
    }
    return id;
}
