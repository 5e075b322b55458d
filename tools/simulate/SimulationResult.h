#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Coins spent on shots and coins won back, for one slice of a simulation (a zombie type, a weapon
// cost, a phase of the kill-odds engine, ...).
struct CoinFlow {
    unsigned long long spent = 0;
    unsigned long long won = 0;
    unsigned long long shots = 0;
    unsigned long long kills = 0;
    double ret() const { return spent > 0 ? static_cast<double>(won) / static_cast<double>(spent) : 0.0; }
    void add(const CoinFlow& o) {
        spent += o.spent;
        won += o.won;
        shots += o.shots;
        kills += o.kills;
    }
};

// Bullets of one weapon cost: fired, those that burst on a zombie, and the zombies their blasts
// caught (each one kill draw).
struct BulletCount {
    unsigned long long fired = 0;
    unsigned long long hit = 0;
    unsigned long long draws = 0;
    double hitShare() const {
        return fired > 0 ? static_cast<double>(hit) / static_cast<double>(fired) : 0.0;
    }
    // Kill draws per bursting bullet (the zombies standing in its blast).
    double drawsPerHit() const {
        return hit > 0 ? static_cast<double>(draws) / static_cast<double>(hit) : 0.0;
    }
    void add(const BulletCount& o) {
        fired += o.fired;
        hit += o.hit;
        draws += o.draws;
    }
};

// What one or more simulated runs measured. Runs merge by adding; the text form carries a result
// from a worker process to the parent.
struct SimulationResult {
    CoinFlow total;                           // the battle's own account (every coin in and out)
    std::map<int, CoinFlow> byType;           // spent on shots aimed at the type, its kill payouts
    std::map<int, CoinFlow> byCost;           // weapon cost
    std::map<int, CoinFlow> byMani;           // multiplier
    std::map<std::string, CoinFlow> byPhase;  // phase of the kill-odds engine when shot / caught
    std::map<int, BulletCount> bullets;       // by weapon cost
    unsigned long long bossPayout =
        0;  // payouts of big bosses caught (shown; paid when the air strike caught them)
    unsigned long long killPayout = 0;           // every kill payout
    unsigned long long skillPayout = 0;          // kill payouts while an air strike flies
    unsigned long long miniGamePayout = 0;       // coins the lucky wheel and the scale game paid
    unsigned long long giftCoins = 0;            // the low-balance gift (time, not shots, pays it)
    unsigned long long levelCoins = 0;           // level-up rewards
    unsigned long long achievementCoins = 0;     // achievement rewards, claimed as soon as reached
    unsigned long long achievementCrystals = 0;  // their crystals (outside the coin account)
    int achievementsClaimed = 0;
    int airStrikes = 0;  // strikes the bot launched
    int miniGames = 0;   // mini games the bot played
    double gameSeconds = 0;
    int runs = 0;
    int levelSum = 0;  // level reached, summed over runs
    int levelMax = 0;
    int bustRuns = 0;  // runs that ended before their shots: out of coins, or held (logged)
    // Balance after every sampled shot, for the first runs (the chart's lines).
    std::vector<std::vector<long long>> balances;

    // The long-run return: every coin the battle paid back per coin spent, except the low-balance
    // gift, which a player who has spent everything lives on whatever the tables say (with it, a
    // long run of a losing player tends to 1).
    double longRunReturn() const {
        return total.spent > 0 ? static_cast<double>(total.won - std::min(total.won, giftCoins)) /
                                     static_cast<double>(total.spent)
                               : 0.0;
    }

    void merge(const SimulationResult& o);
    // Every figure as lines of text, in a fixed order: two results are the same when their texts are.
    std::string toText() const;
};
