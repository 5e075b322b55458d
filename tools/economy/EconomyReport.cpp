/*
 * Works out how much of its cost a shot earns back on average, for each zombie type, level range
 * and shop cost. The constructor runs build, which fills entries_ once; the counts, the summary
 * and print only read that list. shotReturn does the main work: it multiplies the payout of a
 * kill, the chance of a kill and the draws a shot makes, with a fresh odds manager per call so
 * that no scenario affects another. calibratedRewards goes the other way and searches for the base
 * probabilities that reach a wanted return, working on a copy of the tables.
 */
#include "economy/EconomyReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <utility>

#include "economy/EconomyEnvironment.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr int kPlantCarrot = 4;
constexpr int kTypeApple = 17;
constexpr int kLastRegularType = 11;  // types 1 to 11: the ordinary crowd an apple blast catches
constexpr float kMissedDrawK = 0.1f;  // the K a bullet takes when its weights leave a draw unmatched

// Indexed by zombie type, with 0 unused. print checks the type against 29 by hand, so a new name
// here needs that bound raised too.
const char* const kTypeNames[] = {"",           "Child",  "Normal", "LuFei",    "MeiMei",  "Duck",
                                  "SkateBoard", "Aunt",   "Cooker", "BigGuy",   "Vendor",  "Car",
                                  "Clown",      "Giant",  "Bird",   "Train",    "Radio",   "Apple",
                                  "SunFlower",  "Theif",  "Gold",   "DaLiShen", "GuLi",    "HuiTaiLang",
                                  "VanTrel",    "Monkey", "NanGua", "WuLian",   "XueGuai", "XiXueGui"};

bool isPrize(int type) {
    return type == 12 || type == 18 || type == 19;
}

// The kill draw is "truncate(P x 10000) >= R" with R uniform on 0..9999.
float killProbability(float p) {
    const float scaled = p * 10000.0f;
    // Stops here because the formula below would give more than 1, and a very large value would
    // not fit an int.
    if (scaled >= 10000.0f) return 1.0f;
    const int t = scaled > 0.0f ? static_cast<int>(scaled) : 0;
    // R can be 0, so t + 1 of the 10000 values succeed: P = 0.25 gives 2501 / 10000. Even odds of
    // zero or below leave one chance in 10000.
    return static_cast<float>(t + 1) / 10000.0f;
}

bool paysDouble(int plant, float k) {
    // K is compared within a narrow window because a float read from a table need not equal 0.26
    // exactly.
    return plant == kPlantCarrot && k >= 0.259f && k <= 0.261f;
}

}  // namespace

EconomyReport::EconomyReport(EconomyData data) : data_(std::move(data)) {
    build();
}

int EconomyReport::bulletsOfPattern(int pattern) {
    switch (pattern) {
        case 1:
            return 1;
        case 2:
        case 3:
            return 2;
        case 4:
        case 5:
        case 6:
            return 3;
        case 7:
        case 8:
            return 4;
        case 11:
            return 6;
        default:
            // An unknown pattern counts no bullets, which makes the draws per shot, and with them
            // every return of that weapon, 0.
            return 0;
    }
}

std::vector<int> EconomyReport::shopCosts() const {
    // The set drops repeats and sorts: a weapon of cost 10 that fits the windows 1-10 and 5-20 is
    // listed once. A cost counts as soon as one level allows it.
    std::set<int> costs;
    for (const UnlockConfig& level : data_.levels) {
        for (const WeaponBullet& w : data_.weapons) {
            if (w.cost >= level.minWeaponCost && w.cost <= level.maxWeaponCost) costs.insert(w.cost);
        }
    }
    return {costs.begin(), costs.end()};
}

bool EconomyReport::paysNoCoins(int type) const {
    // A big boss caught by a bullet drops no coins: the reward box only shows its payout and may
    // offer it as the scale game's stake.
    const ZombieConfigInfo* z = zombie(type);
    // A type missing from the zombie table counts as paying, so a caller that needs its row must
    // check for it separately.
    return isPrize(type) || (z != nullptr && z->bossFlag >= 2);
}

const ZombieConfigInfo* EconomyReport::zombie(int type) const {
    for (const ZombieConfigInfo& z : data_.zombies) {
        // The first match wins, and the pointer refers into data_, so it holds only while that
        // table is unchanged.
        if (z.zombieType == type) return &z;
    }
    return nullptr;
}

const WeaponBullet* EconomyReport::weapon(int cost) const {
    for (const WeaponBullet& w : data_.weapons) {
        if (w.cost == cost) return &w;
    }
    return nullptr;
}

int EconomyReport::payoutUnit(int type, int level) const {
    const ZombieConfigInfo* z = zombie(type);
    if (!z) return 0;
    int position = 0;
    for (const DeadProAndRewardInfo& row : data_.odds.rewards) {
        // Finds the row by position, not by its type field: type 3 takes the third row that covers
        // the level. The rows of a range must therefore stand in type order with none left out.
        if (row.minLevel <= level && level <= row.maxLevel && ++position == type) {
            // Cuts to whole coins twice: gold 10.5 becomes 10, and a factor of 1.25 then gives
            // 12.5, paid as 12.
            return static_cast<int>(row.rewardFactor * static_cast<float>(static_cast<int>(z->golds)));
        }
    }
    return 0;
}

// Gives the expected coins of one shot divided by its cost, so 1.0 means the shot pays for itself.
// The kill odds come from oddsTables, which lets the calibration try changed probabilities, while
// payouts come from data_. An unknown type or cost returns 0 and leaves killChance unwritten.
float EconomyReport::shotReturn(int type, int level, int cost, Scenario scenario, float* killChance,
                                const DeadProTables& oddsTables) const {
    const ZombieConfigInfo* z = zombie(type);
    const WeaponBullet* w = weapon(cost);
    if (!z || !w) return 0;

    // The manager is built on this environment, so it is declared first and outlives the manager.
    EconomyEnvironment env;
    env.level = static_cast<unsigned>(level);
    ZombieDeadProManager odds(env);
    odds.loadTables(oddsTables);  // an empty store: every rule starts inactive
    switch (scenario) {
        case Scenario::Base:
            break;
        case Scenario::NewUser:
            // Only the first rule of this list is switched on.
            if (!odds.getDeadProAI3Vec().empty()) odds.getDeadProAI3Vec().front().active = true;
            break;
        case Scenario::Offline:
            odds.setOffLineBuffFlag(true);
            break;
        case Scenario::Rich: {
            // Leaves only the rules of buff type 5 active, then takes the coin stock from the
            // first step of the row the manager picks. With no such row the stock stays 0.
            for (DeadProAIInfo& rule : odds.getDeadProAIVec()) rule.active = rule.buffType == 5;
            const int row = odds.getAstringeIndexByPayMoney();
            if (row >= 0) env.coins = static_cast<unsigned>(odds.getAstringeBuffVec()[row].coinStep1);
            break;
        }
        case Scenario::Decreased:
            for (DeadProAIInfo& rule : odds.getDeadProAIVec()) rule.active = rule.buffType == 6;
            // The environment reports these 10 kills for any type asked; they are the "10 kills"
            // column of the report.
            env.kills = 10;
            break;
    }

    float value = static_cast<float>(payoutUnit(type, level));
    if (type == kTypeApple) {
        float regular = 0;
        for (int t = 1; t <= kLastRegularType; ++t) regular += static_cast<float>(payoutUnit(t, level));
        // The blast is taken as a square with the range as its side: a range of 200 covers 40000,
        // multiplied by the crowd's density.
        const float neighbours = kCrowdZombies / kFieldArea * data_.appleRange * data_.appleRange;
        // Adds the mean payout of types 1 to 11 for each neighbour. The sum is paid on the apple's
        // own kill draw, so the neighbours get no draws of their own here.
        value += neighbours * regular / kLastRegularType;
    }

    double expected = 0;
    double chance = 0;
    int weights = 0;
    const BulletConfig* first = nullptr;
    auto addRow = [&](float probabilityOfRow, float k) {
        // The total read on the next line is the result of this call, so the two must stay
        // together.
        odds.CalculateZombieDeadPro(static_cast<Zombie_Type>(type), z->deadPro, k, 0, 0);
        const float kill = killProbability(odds.getTotalDeadPro());
        chance += probabilityOfRow * kill;
        expected += probabilityOfRow * kill * value * (paysDouble(w->plantType, k) ? 2.0f : 1.0f);
    };
    for (const BulletConfig& row : data_.bullets) {
        if (row.cost != cost) continue;
        if (!first) first = &row;
        // Weights are percentages. Rows of 60 and 30 leave 10, which is added below as a share of
        // 0.1 at the missed-draw K; a cost with no rows uses that K for the whole shot.
        weights += row.weight;
        addRow(static_cast<float>(row.weight) / 100.0f, row.K);
    }
    if (weights < 100) addRow(static_cast<float>(100 - weights) / 100.0f, kMissedDrawK);
    const double hits = drawsPerShot(*w, first, level);
    // This is kills per shot rather than a probability, so it can exceed 1 when a shot makes
    // several draws.
    if (killChance) *killChance = static_cast<float>(chance * hits);
    return static_cast<float>(expected * hits / cost);
}

double EconomyReport::drawsPerShot(const WeaponBullet& w, const BulletConfig* firstRow, int level) const {
    double crowd = 1.0;
    // The map runs in rising order, so the last range starting at or below the level wins: with
    // ranges from 1, 31 and 51, level 35 takes the one from 31.
    for (const auto& [lowest, factor] : data_.crowd)
        if (lowest <= level) crowd = factor;
    // For example, pattern 2 with shares 0.890, 1.531 and 0.997 makes 2 x 0.890 x 1.531 x 0.997 =
    // 2.72 draws at a crowd factor of 1, and 3.16 at 1.164.
    const auto measured = data_.hits.find(w.bulletPattern);
    if (measured != data_.hits.end())
        return crowd * bulletsOfPattern(w.bulletPattern) * measured->second.hitShare *
               measured->second.drawsPerHit * measured->second.payFactor;
    // For an unmeasured pattern each bullet makes one draw, plus one for each zombie expected in
    // the blast area. Without a bullet row the area is 0 and just the one draw is left.
    const float blast = firstRow ? firstRow->blastWidth * firstRow->blastHeight : 0.0f;
    return crowd * bulletsOfPattern(w.bulletPattern) * (1.0 + kCrowdZombies / kFieldArea * blast);
}

void EconomyReport::build() {
    std::vector<std::pair<int, int>> ranges;
    for (const DeadProAndRewardInfo& row : data_.odds.rewards) {
        const std::pair<int, int> range{row.minLevel, row.maxLevel};
        // Each range is kept once, in table order; the table repeats it for each type.
        if (std::find(ranges.begin(), ranges.end(), range) == ranges.end()) ranges.push_back(range);
    }
    std::vector<int> types;
    for (const ZombieConfigInfo& z : data_.zombies) types.push_back(z.zombieType);
    std::sort(types.begin(), types.end());
    // unique only removes neighbours, so the sort must come first. A type listed twice would
    // otherwise get its entries twice.
    types.erase(std::unique(types.begin(), types.end()), types.end());

    for (int type : types) {
        for (const auto& [minLevel, maxLevel] : ranges) {
            // Each cost is paired with each range, even one whose levels do not sell that weapon.
            for (int cost : shopCosts()) {
                EconomyEntry e;
                e.zombieType = type;
                e.minLevel = minLevel;
                e.maxLevel = maxLevel;
                e.cost = cost;
                e.prize = paysNoCoins(type);
                // The lowest level stands for its whole range, here and in the scenarios below.
                e.ceiling = ceilingReturn(type, minLevel, cost);
                e.capped = !e.prize && e.ceiling < kBandHigh;
                e.base = shotReturn(type, minLevel, cost, Scenario::Base, &e.killChance, data_.odds);
                e.newUser = shotReturn(type, minLevel, cost, Scenario::NewUser, nullptr, data_.odds);
                e.offline = shotReturn(type, minLevel, cost, Scenario::Offline, nullptr, data_.odds);
                e.rich = shotReturn(type, minLevel, cost, Scenario::Rich, nullptr, data_.odds);
                e.decreased = shotReturn(type, minLevel, cost, Scenario::Decreased, nullptr, data_.odds);
                // Prizes and capped entries pass untested. For the rest the base limits are
                // inclusive and the other three strict; the decreased return is printed but not
                // judged.
                e.inBand = e.prize || e.capped ||
                           (e.base >= kBandLow && e.base <= kBandHigh && e.newUser > kBonusFloor &&
                            e.offline > kBonusFloor && e.rich < kRestraintCeiling);
                entries_.push_back(e);
            }
        }
    }
}

// The return if each draw killed. With one draw, a payout of 20, a cost of 10 and a quarter of the
// draws paying double, it is 20 x 1.25 / 10 = 2.5. build and meanBaseReturn compare it with the
// band's upper limit to find costs that no probability can lift that far.
float EconomyReport::ceilingReturn(int type, int level, int cost) const {
    const WeaponBullet* w = weapon(cost);
    if (w == nullptr || cost <= 0) return 0;
    const BulletConfig* first = nullptr;
    float doubled = 0;  // the share of draws that pays double
    for (const BulletConfig& row : data_.bullets) {
        if (row.cost != cost) continue;
        if (!first) first = &row;
        if (paysDouble(w->plantType, row.K)) doubled += static_cast<float>(row.weight) / 100.0f;
    }
    return static_cast<float>(drawsPerShot(*w, first, level) * payoutUnit(type, level) * (1.0f + doubled) /
                              cost);
}

float EconomyReport::meanBaseReturn(int type, int level, const DeadProTables& odds) const {
    // The capped costs cannot meet the target whatever the base; when every cost is capped, all count.
    for (const bool skipCapped : {true, false}) {
        float sum = 0;
        int counted = 0;
        for (int cost : shopCosts()) {
            if (skipCapped && ceilingReturn(type, level, cost) < kBandHigh) continue;
            sum += shotReturn(type, level, cost, Scenario::Base, nullptr, odds);
            ++counted;
        }
        // The second pass is reached only when the first skipped every cost. If there are no shop
        // costs at all, both passes count nothing and the result is 0.
        if (counted > 0) return sum / static_cast<float>(counted);
    }
    return 0;
}

std::vector<DeadProAndRewardInfo> EconomyReport::calibratedRewards(float target) const {
    DeadProTables odds = data_.odds;
    for (DeadProAndRewardInfo& row : odds.rewards) {
        // Such rows keep their probability: without coins, or without a zombie row, there is no
        // return to steer by.
        if (paysNoCoins(row.zombieType) || !zombie(row.zombieType)) continue;
        // The return grows with the base probability (in steps of the draw's 1/10000), so halve the
        // interval until it is below what the table's six significant digits can show.
        float low = 0.0f;
        float high = 1.0f;
        // Each step halves the interval, so it falls below 1e-7 after about 24 steps; the limit of
        // 40 only guarantees an end.
        for (int step = 0; step < 40 && high - low > 1e-7f; ++step) {
            // row refers into the copied tables, so the next call already draws with this trial
            // value.
            row.deadPro = (low + high) / 2;
            if (meanBaseReturn(row.zombieType, row.minLevel, odds) < target) {
                low = row.deadPro;
            } else {
                high = row.deadPro;
            }
        }
        // Takes the side that fell short of the target. A target out of reach drives this towards
        // 1, and one exceeded even at tiny odds leaves it at 0.
        row.deadPro = low;
    }
    return odds.rewards;
}

std::string EconomyReport::rewardTableText(const std::vector<DeadProAndRewardInfo>& rows) {
    std::string text = "minLevel,maxLevel,type,rewardFactor,baseDeadPro\n";
    char line[96];
    for (const DeadProAndRewardInfo& r : rows) {
        std::snprintf(line, sizeof line, "%d,%d,%d,%g,%.6g\n", r.minLevel, r.maxLevel, r.zombieType,
                      static_cast<double>(r.rewardFactor), static_cast<double>(r.deadPro));
        text += line;
    }
    return text;
}

int EconomyReport::bandedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const EconomyEntry& e) { return !e.prize && !e.capped; }));
}

int EconomyReport::outsideCount() const {
    // build marks prizes and capped entries as in band, so this counts only entries that
    // bandedCount counts as well.
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const EconomyEntry& e) { return !e.inBand; }));
}

std::string EconomyReport::summary() const {
    return "economy: " + std::to_string(bandedCount()) + " entries, " + std::to_string(outsideCount()) +
           " outside their bands";
}

void EconomyReport::print(std::ostream& out) const {
    char line[200];
    // The header and both row formats below share their column widths, so change all three
    // together.
    std::snprintf(line, sizeof line, "%-4s %-11s %-8s %5s %9s %7s %8s %8s %7s %8s  %s\n", "type", "zombie",
                  "levels", "cost", "kills/shot", "base", "new-user", "offline", "rich", "10 kills", "band");
    out << line;
    for (const EconomyEntry& e : entries_) {
        const char* name = e.zombieType >= 0 && e.zombieType <= 29 ? kTypeNames[e.zombieType] : "?";
        char levels[24];
        std::snprintf(levels, sizeof levels, "%d-%d", e.minLevel, e.maxLevel);
        // Types that pay no coins show dashes for the returns but still show their kills per shot.
        if (e.prize) {
            const ZombieConfigInfo* z = zombie(e.zombieType);
            std::snprintf(line, sizeof line, "%-4d %-11s %-8s %5d %9.4f %7s %8s %8s %7s %8s  %s\n",
                          e.zombieType, name, levels, e.cost, e.killChance, "-", "-", "-", "-", "-",
                          z != nullptr && z->bossFlag >= 2 ? "boss" : "prize");
        } else {
            // Capped is tested before the band because a capped entry is also marked as in band
            // and would otherwise print "ok".
            std::snprintf(line, sizeof line, "%-4d %-11s %-8s %5d %9.4f %7.3f %8.3f %8.3f %7.3f %8.3f  %s\n",
                          e.zombieType, name, levels, e.cost, e.killChance, e.base, e.newUser, e.offline,
                          e.rich, e.decreased,
                          e.capped   ? "capped"
                          : e.inBand ? "ok"
                                     : "OUTSIDE");
        }
        out << line;
    }
    const auto capped =
        std::count_if(entries_.begin(), entries_.end(), [](const EconomyEntry& e) { return e.capped; });
    if (capped > 0)
        out << capped << " entries capped: a kill on every draw would pay back less than " << kBandHigh
            << "\n";
    out << summary() << "\n";
}
