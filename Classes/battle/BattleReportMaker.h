#pragma once

#include <cstdint>
#include <string>

#include "progress/BattleSummary.h"

class BattleRules;

// Makes the report of a battle that ends, from the battle's own account (BattleRules), so the
// report's coins are the ones the battle booked.
class BattleReportMaker {
public:
    // `seconds` of game time in the battle, `now` the wall clock in seconds since 1970.
    static BattleSummary make(const BattleRules& rules, int sceneId, unsigned level, float seconds,
                              uint64_t now);
    // A fresh report id: 32 lower-case hex digits from the system's random source, apart from the
    // game's seeded draws so that two players on one seed never share an id.
    static std::string newId();
};
