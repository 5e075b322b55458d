#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "economy/EconomyData.h"

// One row of the economy: a zombie type in a level range under one weapon cost. Returns are coins
// paid back per coin spent on a shot aimed at that type: the kill draws of a shot are its bullets
// times the share of them that bursts on a zombie, plus the blast's extra zombies (neighbours taken
// to be of the same type), as measured in the battle per bullet pattern.
struct EconomyEntry {
    int zombieType = 0;
    int minLevel = 0;
    int maxLevel = 0;
    int cost = 0;
    bool prize = false;  // pays no coins (clown, sunflower, thief): only its kill chance is shown
    // Even a kill on every draw pays back less than the band's top (a cheap zombie under a dear
    // weapon whose spread bullets miss): shown, not banded.
    bool capped = false;
    float ceiling = 0;     // the return when every draw kills
    float killChance = 0;  // kills per shot
    float base = 0;        // no rule active
    float newUser = 0;     // the new-user rule active
    float offline = 0;     // the offline bonus active
    float rich = 0;        // the coin-stock restraint at its first coin step
    float decreased = 0;   // the kill-count decrease with ten recent kills (shown, not banded)
    bool inBand = true;
};

// Computes and prints the economy table. The bands: base return within [0.85, 0.95] (the level
// rewards and the time rules add some 0.03 to 0.05 in play, see `simulate`); the new-user
// and the offline bonus above 1.0; a rich player under restraint below 0.95.
class EconomyReport {
public:
    static constexpr float kBandLow = 0.85f;
    static constexpr float kBandHigh = 0.95f;
    static constexpr float kBonusFloor = 1.0f;
    static constexpr float kRestraintCeiling = 0.95f;
    // The intended crowd: this many zombies spread over the walkable field of 1024 x 560 points.
    static constexpr float kCrowdZombies = 10.0f;
    static constexpr float kFieldArea = 1024.0f * 560.0f;

    explicit EconomyReport(EconomyData data);

    // Every entry: zombie types in type order, level ranges in table order, shop costs ascending.
    const std::vector<EconomyEntry>& entries() const { return entries_; }
    // Entries with a band (paying types, not capped) and how many of them leave it.
    int bandedCount() const;
    int outsideCount() const;
    // The table, then the line "economy: N entries, M outside their bands".
    void print(std::ostream& out) const;
    std::string summary() const;

    // The reward table with every paying type's base probability solved so that its base return,
    // averaged over the shop costs it is not capped under, meets `target` in each level range
    // (prize types keep theirs).
    std::vector<DeadProAndRewardInfo> calibratedRewards(float target) const;
    // Those rows as the text of "config/deaproandrewardconfig.csv", header included.
    static std::string rewardTableText(const std::vector<DeadProAndRewardInfo>& rows);

    // Bullets one shot of a pattern fires.
    static int bulletsOfPattern(int pattern);
    // Costs the level table offers (the air strike's shown-only weapon is not among them).
    std::vector<int> shopCosts() const;

private:
    enum class Scenario { Base, NewUser, Offline, Rich, Decreased };
    void build();
    float shotReturn(int type, int level, int cost, Scenario scenario, float* killChance,
                     const DeadProTables& odds) const;
    float meanBaseReturn(int type, int level, const DeadProTables& odds) const;
    float ceilingReturn(int type, int level, int cost) const;
    // Kill draws one shot of the weapon makes on average.
    double drawsPerShot(const WeaponBullet& w, const BulletConfig* firstRow, int level) const;
    int payoutUnit(int type, int level) const;
    const ZombieConfigInfo* zombie(int type) const;
    bool paysNoCoins(int type) const;
    const WeaponBullet* weapon(int cost) const;

    EconomyData data_;
    std::vector<EconomyEntry> entries_;
};
