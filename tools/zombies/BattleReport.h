#pragma once

#include <nlohmann/json.hpp>

// The dump's "battle" section, read from the running battle's public getters: the weapon cost and
// multiplier, the skill flags and cool-downs, every zombie and bullet, the mission in play, and
// the coins spent and won in this battle.
class BattleReport {
public:
    // True, with `out` filled, while a battle runs.
    static bool write(nlohmann::json& out);
};
