#include "simulate/SimulationResult.h"

#include <sstream>

namespace {

// The key goes out bare between blanks, so it must be non-empty and free of whitespace; otherwise
// the fields after it shift when they are read. The total has no key, and "-" holds its place.
void writeFlow(std::ostream& out, const char* kind, const std::string& key, const CoinFlow& f) {
    out << kind << ' ' << key << ' ' << f.spent << ' ' << f.won << ' ' << f.shots << ' ' << f.kills << '\n';
}

template <class Key>
void mergeMap(std::map<Key, CoinFlow>& into, const std::map<Key, CoinFlow>& from) {
    // operator[] starts an absent key at zero, so a slice only `from` has is taken over with its
    // figures unchanged.
    for (const auto& [key, flow] : from) into[key].add(flow);
}

}  // namespace

void SimulationResult::merge(const SimulationResult& o) {
    total.add(o.total);
    mergeMap(byType, o.byType);
    mergeMap(byCost, o.byCost);
    mergeMap(byMani, o.byMani);
    mergeMap(byPhase, o.byPhase);
    for (const auto& [cost, count] : o.bullets) bullets[cost].add(count);
    bossPayout += o.bossPayout;
    killPayout += o.killPayout;
    skillPayout += o.skillPayout;
    miniGamePayout += o.miniGamePayout;
    giftCoins += o.giftCoins;
    levelCoins += o.levelCoins;
    achievementCoins += o.achievementCoins;
    achievementCrystals += o.achievementCrystals;
    achievementsClaimed += o.achievementsClaimed;
    airStrikes += o.airStrikes;
    miniGames += o.miniGames;
    gameSeconds += o.gameSeconds;
    runs += o.runs;
    levelSum += o.levelSum;
    if (o.levelMax > levelMax) levelMax = o.levelMax;
    bustRuns += o.bustRuns;
    balances.insert(balances.end(), o.balances.begin(), o.balances.end());
}

std::string SimulationResult::toText() const {
    std::ostringstream out;
    writeFlow(out, "total", "-", total);
    for (const auto& [k, f] : byType) writeFlow(out, "type", std::to_string(k), f);
    for (const auto& [k, f] : byCost) writeFlow(out, "cost", std::to_string(k), f);
    for (const auto& [k, f] : byMani) writeFlow(out, "mani", std::to_string(k), f);
    for (const auto& [k, f] : byPhase) writeFlow(out, "phase", k, f);
    for (const auto& [k, b] : bullets)
        out << "bullets " << k << ' ' << b.fired << ' ' << b.hit << ' ' << b.draws << '\n';
    out << "payouts " << bossPayout << ' ' << killPayout << ' ' << skillPayout << ' ' << miniGamePayout << ' '
        << giftCoins << ' ' << levelCoins << ' ' << airStrikes << ' ' << miniGames << '\n';
    out << "achievements " << achievementCoins << ' ' << achievementCrystals << ' ' << achievementsClaimed
        << '\n';
    out.precision(17);
    out << "runs " << gameSeconds << ' ' << runs << ' ' << levelSum << ' ' << levelMax << ' ' << bustRuns
        << '\n';
    for (const std::vector<long long>& line : balances) {
        out << "balance " << line.size();
        for (long long b : line) out << ' ' << b;
        out << '\n';
    }
    out << "end\n";
    return out.str();
}
