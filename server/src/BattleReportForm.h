#pragma once

#include <cstdint>
#include <string>

#include "GameStore.h"
#include "ScriptRequest.h"

namespace zombies::server {

/// Reads a battle report from the parameters of battle_report.php and checks what the game can have
/// sent. A parameter that is no number at all is a malformed request (RequestError 400, as in every
/// script); a report whose values no battle can have (a wrong id, a scene that does not exist,
/// amounts past any balance) is refused with a reason, so the game drops it instead of sending it
/// again and again.
class BattleReportForm {
public:
    static constexpr size_t kIdLength = 32;
    static constexpr int64_t kMaxScene = 50;
    static constexpr int64_t kMaxLevel = 1000;
    static constexpr int64_t kMaxShots = 100000000;
    /// Coins of one battle; far past any balance, and sums of many stay inside 64 bits.
    static constexpr int64_t kMaxCoins = 1000000000000LL;
    static constexpr int64_t kMaxSeconds = 30LL * 86400;
    /// How far ahead of the server's clock a game's clock may run.
    static constexpr int64_t kClockSlackSeconds = 86400;
    static constexpr size_t kMaxBuildBytes = 32;
    static constexpr size_t kMaxRecordBytes = 48 * 1024;

    /// Fills `out` (the account and the receipt time from the request) and answers "" when the
    /// report can be kept, else why it is refused.
    static std::string read(const ScriptRequest& r, BattleReportRow& out);
};

}  // namespace zombies::server
