#pragma once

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

// What one or more simulated runs measured. Runs merge by adding; the text form carries a result
// from a worker process to the parent.
struct SimulationResult {
    CoinFlow total;                           // the battle's own account (every coin in and out)
    std::map<int, CoinFlow> byType;           // spent on shots aimed at the type, its kill payouts
    std::map<int, CoinFlow> byCost;           // weapon cost
    std::map<int, CoinFlow> byMani;           // multiplier
    std::map<std::string, CoinFlow> byPhase;  // phase of the kill-odds engine when shot / caught
    unsigned long long bossPayout = 0;        // kill payouts of bosses (boss flag 2 and up)
    unsigned long long killPayout = 0;        // every kill payout
    unsigned long long skillPayout = 0;       // payouts of kills by the air strike
    unsigned long long miniGamePayout = 0;    // coins the reward boxes paid
    double gameSeconds = 0;
    int runs = 0;
    int levelSum = 0;  // level reached, summed over runs
    int levelMax = 0;
    int bustRuns = 0;  // runs that ran out of coins before their shots
    // Balance after every sampled shot, for the first runs (the chart's lines).
    std::vector<std::vector<long long>> balances;

    void merge(const SimulationResult& o);
    std::string toText() const;
    static SimulationResult fromText(const std::string& text);
};
