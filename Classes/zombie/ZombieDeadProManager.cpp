#include "zombie/ZombieDeadProManager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "zombie/DeadProTableLoader.h"

namespace {

// The index counts from 0, so index 3 with "AI1buffFlag%d" gives "AI1buffFlag3". A stored phase
// belongs to a position in the list, not to a rule: reordering a rule table hands the stored
// phases to other rules.
std::string indexedKey(const char* format, size_t index) {
    char key[48];
    std::snprintf(key, sizeof key, format, static_cast<int>(index));
    return key;
}

}  // namespace

ZombieDeadProManager::ZombieDeadProManager(DeadProEnvironment& environment) : env_(environment) {
    // Read once and kept, because OpenNewUsersBuff tests this member and not the store.
    newUserStored_ = env_.getBoolForKey("NewUser", false);
}

ZombieDeadProManager::~ZombieDeadProManager() {
    // Without loaded tables there is no rule state; writing one would wipe the stored phases.
    if (loaded_) saveRuleState();
}

bool ZombieDeadProManager::init() {
    if (!loaded_) LoadZombieDeadProFile();
    return true;
}

void ZombieDeadProManager::LoadZombieDeadProFile() {
    loadTables(DeadProTableLoader::load(*CsvUtil::sharedCsvUtil(), *GameConfigLoad::getInstance()));
}

void ZombieDeadProManager::loadTables(DeadProTables tables) {
    tables_ = std::move(tables);
    // An absence of 14400 seconds still keeps the stored run time, 14401 drops it to 0. The rule
    // and decrease timers restored below take their phase from loadedRunTime_, so it has to be
    // settled first.
    const long long away = env_.now() - env_.getIntegerForKey("lastOffLineTime", 0);
    loadedRunTime_ = away < kPhaseKeepSeconds ? env_.getIntegerForKey("runTime", 0) : 0;
    restoreRules1();
    for (IncomingDecreaseInfo& d : tables_.decreases) {
        d.timer = d.resetTime > 0 ? static_cast<float>(loadedRunTime_ % d.resetTime) : 0.0f;
    }
    restoreRules(tables_.rules2, "AI2buffDuration%d", "AI2buffFlag%d");
    restoreRules(tables_.rules3, "AI3buffDuration%d", "AI3buffFlag%d");
    startIncomeWindows();
    sessionTime_ = 0;
    offlineBuffTime_ = 0;
    // Set last: from here on the destructor writes the rule state.
    loaded_ = true;
}

// Places each rule of list 1 inside its current period. With a run time of 700 and a period of
// 300, elapsed is 100 and cycles is 2, so the stored flag and duration are used, and a stored 250
// leaves 150 remaining. With a run time below one period nothing stored is read, and the rule
// starts inactive with a fresh draw.
void ZombieDeadProManager::restoreRules1() {
    for (size_t i = 0; i < tables_.rules1.size(); ++i) {
        DeadProAIInfo& rule = tables_.rules1[i];
        // A period of 0 is a table error; the rule then starts its phase at 0 instead of dividing by 0.
        rule.elapsed = rule.period > 0 ? static_cast<float>(loadedRunTime_ % rule.period) : 0.0f;
        rule.cycles = rule.period > 0 ? loadedRunTime_ / rule.period : 0;
        if (rule.cycles >= 1) {
            rule.active = env_.getBoolForKey(indexedKey("AI1buffFlag%d", i), false);
            rule.duration = static_cast<float>(env_.getIntegerForKey(indexedKey("AI1buffDuration%d", i), 0));
            rule.remaining = rule.duration - rule.elapsed;
        } else {
            rule.duration = rule.remaining =
                static_cast<float>(randomDuration(rule.minDuration, rule.maxDuration));
            rule.active = false;
        }
    }
}

void ZombieDeadProManager::restoreRules(std::vector<DeadProAIInfo>& rules, const char* durationKey,
                                        const char* flagKey) {
    for (size_t i = 0; i < rules.size(); ++i) {
        DeadProAIInfo& rule = rules[i];
        rule.elapsed = rule.period > 0 ? static_cast<float>(loadedRunTime_ % rule.period) : 0.0f;
        const int stored = env_.getIntegerForKey(indexedKey(durationKey, i), 0);
        // The stored time of an inactive rule is its next drawn duration, not time left: only a rule
        // that was active when saved resumes, or every start would hand out the bonus again.
        const bool wasActive = env_.getBoolForKey(indexedKey(flagKey, i), false);
        // With a run time of 700, a period of 300 and 150 stored, elapsed is 100 and an active
        // rule resumes with 50 left. A stored 100 would be used up and leads to a new draw.
        if (wasActive && static_cast<float>(stored) > rule.elapsed) {
            rule.active = true;
            rule.duration = static_cast<float>(stored);
            rule.remaining = static_cast<float>(stored) - rule.elapsed;
        } else {
            rule.duration = rule.remaining =
                static_cast<float>(randomDuration(rule.minDuration, rule.maxDuration));
            rule.active = false;
        }
        // Arming is not stored, so loading again drops it.
        rule.armed = false;
    }
}

// The present coin stock becomes the starting mark of every window, so each ratio stays 0 until
// the window's first full period ends. Nothing about the windows is stored between runs.
void ZombieDeadProManager::startIncomeWindows() {
    incomes_.clear();
    const float coins = static_cast<float>(env_.playerCoins());
    for (int i = 0; i < kIncomeWindows; ++i) {
        incomes_.push_back(IncomingCountInfo{i + 1, coins, kIncomePeriods[i], 0.0f, 0.0f});
    }
}

// Gives whole seconds with both ends included: 10 and 15 give 10 + draw % 6, so 10 to 15. The
// bounds lose their fractions first, and equal or reversed bounds return without using a random
// number.
int ZombieDeadProManager::randomDuration(float minDuration, float maxDuration) {
    const int a = static_cast<int>(minDuration);
    const int b = static_cast<int>(maxDuration);
    if (a == b) return a;
    if (b < a) {
        env_.log("A rule's longest duration (" + std::to_string(b) + ") is below its shortest (" +
                 std::to_string(a) + "); using the shortest. Fix the rule table.");
        return a;
    }
    return a + static_cast<int>(env_.nextRandom() % (b - a + 1));
}

// ------------------------------------------------------------------------------------ calculation

float ZombieDeadProManager::getZombieBaseDeadPro(Zombie_Type type, unsigned level) const {
    // The rows of the level's range, in file order, one per type from type 1 on.
    int position = 0;
    // The type is matched by position, not by a field of the row: type 3 takes the third row whose
    // range holds the level. Inserting or moving rows within a range therefore changes which type
    // they serve.
    for (const DeadProAndRewardInfo& row : tables_.rewards) {
        if (row.minLevel <= static_cast<int>(level) && static_cast<int>(level) <= row.maxLevel) {
            if (++position == static_cast<int>(type)) return row.deadPro;
        }
    }
    return 0.0f;
}

// Buff numbers start at 1, so number 1 is buffs[0]. Null means an unknown number or a switched-off
// row, and the calculation then leaves the odds unchanged.
const DeadProControlBuffInfo* ZombieDeadProManager::enabledBuff(int buffType) const {
    if (buffType < 1 || buffType > static_cast<int>(tables_.buffs.size())) return nullptr;
    const DeadProControlBuffInfo& buff = tables_.buffs[buffType - 1];
    return buff.enabled == 1 ? &buff : nullptr;
}

const IncomingDecreaseInfo* ZombieDeadProManager::decreaseFor(int type) const {
    for (const IncomingDecreaseInfo& d : tables_.decreases) {
        if (d.zombieType == type) return &d;
    }
    return nullptr;
}

// The bands are half open and their values add up. With steps 1000, 2000 and 3000, a stock of 2500
// gets add1 + add2 and mul1 + mul2, exactly 3000 gets all three, and below 1000 nothing changes.
void ZombieDeadProManager::applyRestraint(float& add, float& mul) const {
    const int index = getAstringeIndexByPayMoney();
    if (index < 0) return;
    const AstringeBuffInfo& row = tables_.restraints[index];
    const long long coins = env_.playerCoins();
    if (row.coinStep1 <= coins && coins < row.coinStep2) {
        add += row.add1;
        mul += row.mul1;
    }
    if (row.coinStep2 <= coins && coins < row.coinStep3) {
        add += row.add1 + row.add2;
        mul += row.mul1 + row.mul2;
    }
    if (coins >= row.coinStep3) {
        add += row.add1 + row.add2 + row.add3;
        mul += row.mul1 + row.mul2 + row.mul3;
    }
}

// Each kill adds its own step on top of add0 and mul0. Two kills give add0 + addK[0] + addK[1];
// kSteps + 2 kills give all steps plus the last one twice more, so the sum goes on in a straight
// line past the table's end.
void ZombieDeadProManager::applyDecrease(const IncomingDecreaseInfo& d, int kills, float& add, float& mul) {
    if (kills <= 0) {
        add += d.add0;
        mul += d.mul0;
        return;
    }
    const int steps = kills < IncomingDecreaseInfo::kSteps ? kills : IncomingDecreaseInfo::kSteps;
    float addSum = 0;
    float mulSum = 0;
    for (int k = 0; k < steps; ++k) {
        addSum += d.addK[k];
        mulSum += d.mulK[k];
    }
    if (kills > IncomingDecreaseInfo::kSteps) {
        const float beyond = static_cast<float>(kills - IncomingDecreaseInfo::kSteps);
        addSum += beyond * d.addK[IncomingDecreaseInfo::kSteps - 1];
        mulSum += beyond * d.mulK[IncomingDecreaseInfo::kSteps - 1];
    }
    add += d.add0 + addSum;
    mul += d.mul0 + mulSum;
}

// Gathers the additive shares in add and the multiplying ones in mul, then forms add x mul x
// bulletK. A start of 0.1, one buff with addValue 0.02 and mulValue 0.5, and a bulletK of 1 give
// 0.12 x 1.5 = 0.18. Multipliers are summed, not chained, so two of 0.5 make 2.0 and not 2.25.
void ZombieDeadProManager::CalculateZombieDeadPro(Zombie_Type type, float zombieDeadPro, float bulletK,
                                                  float zombieAdd, float zombieMul) {
    baseDeadPro_ = zombieDeadPro;
    weaponK_ = bulletK;
    float add = zombieDeadPro * getZombieBaseDeadPro(type, env_.playerLevel());
    float mul = 1.0f;

    const OffLineBuffInfo& offLine = tables_.offLine;
    // Mode 1 assigns mul and would discard shares added earlier, so this block must stay ahead of
    // the rules.
    if (offLineBuffFlag_ && offLine.enabled == 1) {
        if (offLine.mode == 0)
            add += offLine.value;
        else if (offLine.mode == 1)
            mul = 1.0f + offLine.value;
    }

    // Looked up even when no decrease rule is active, because its minDeadPro is also the floor of
    // the result.
    const IncomingDecreaseInfo* decrease = decreaseFor(type);
    for (const DeadProAIInfo& rule : tables_.rules1) {
        if (!rule.active) continue;
        if (rule.buffType == kRestraintRule) {
            applyRestraint(add, mul);
        } else if (rule.buffType == kDecreaseRule) {
            if (decrease) applyDecrease(*decrease, env_.killCount(type), add, mul);
        } else if (const DeadProControlBuffInfo* buff = enabledBuff(rule.buffType)) {
            add += buff->addValue;
            mul += buff->mulValue;
        }
    }
    // These lists have no special kinds: here 5 and 6 are ordinary buff numbers.
    for (const auto* list : {&tables_.rules2, &tables_.rules3}) {
        for (const DeadProAIInfo& rule : *list) {
            if (!rule.active) continue;
            if (const DeadProControlBuffInfo* buff = enabledBuff(rule.buffType)) {
                add += buff->addValue;
                mul += buff->mulValue;
            }
        }
    }

    add += zombieAdd;
    mul += zombieMul;
    // The two are clamped separately, since two negative factors would multiply to a positive
    // probability.
    if (add < 0) add = 0;
    if (mul < 0) mul = 0;
    float p = add * mul * bulletK;
    // The floor comes after bulletK, so a weak or negative bullet factor cannot push p below it.
    if (decrease && p <= decrease->minDeadPro) p = decrease->minDeadPro;
    totalDeadPro_ = p;
}

// The number is drawn before the early returns, so each call uses up exactly one. A totalDeadPro_
// of 0.25 gives t = 2500, which catches on r from 0 to 2500.
bool ZombieDeadProManager::isZombieDead() {
    // u = GameRandom::next() x 2^-31 is exact in double and stays below 1, so R runs from 0 to 9999.
    const double u = static_cast<double>(env_.nextRandom()) / 2147483648.0;
    const int r = static_cast<int>(u * 10000.0);
    const float scaled = totalDeadPro_ * 10000.0f;
    if (scaled >= 10000.0f) return true;  // also keeps the truncation below in range
    // A negative probability (a negative bullet factor) never kills: clamping it to 0 would make it
    // kill one draw in 10000, and truncating a product above -1 towards 0 would too.
    if (scaled < 0.0f) return false;
    const int t = static_cast<int>(scaled);
    return t >= r;
}

// Works without totalDeadPro_ and the timed rules. The first row with this key decides, and its
// deadPro is indexed by the type's own number. Here r runs from 1 to 10000, so 0.25 catches on
// 2500 values, and an unknown key or type leaves p at 0, which never catches.
bool ZombieDeadProManager::CalculateZombieDeadProForSpecialSkill(Zombie_Type type, unsigned key) {
    float p = 0.0f;
    for (const SpecialSkillDeadPro& row : tables_.specialSkill) {
        if (static_cast<unsigned>(row.mani) != key) continue;
        const int index = static_cast<int>(type);
        if (index >= 0 && index < static_cast<int>(row.deadPro.size())) p = row.deadPro[index];
        break;
    }
    const long r = env_.nextRandom() % 10000 + 1;
    return static_cast<float>(r) <= p * 10000.0f;
}

// ---------------------------------------------------------------------------------- conditions

float ZombieDeadProManager::incomeRatio(int window) const {
    for (const IncomingCountInfo& income : incomes_) {
        if (income.id == window) return income.ratio;
    }
    return 0.0f;
}

// Item 0 sets no condition, while 1, 2 and numbers above 18 always refuse. Item 7 with a value of
// 0.2 reads window 3 and asks that the coin stock grew by at least 20 percent over the last full
// 900 seconds.
bool ZombieDeadProManager::isFitIncomingIterm(int item, float value) const {
    if (item == 0) return true;
    if (item < 3 || item > 18) return false;
    // Items 3 and 4 watch window 1, 5 and 6 window 2, ... 17 and 18 window 8; odd items ask for at
    // least the value, even items for at most.
    const int window = (item - 1) / 2;
    const float r = incomeRatio(window) * 10000.0f;
    const float x = value * 10000.0f;
    return item % 2 == 1 ? r >= x : r <= x;
}

// Item 0 sets no condition and an unknown item always refuses. The amount is read from the store
// on each call and is not the spendingTotal that picks the restraint row.
bool ZombieDeadProManager::isFitPayIterm(int item) const {
    const int p = env_.getIntegerForKey("payMoney", 0);
    switch (item) {
        case 0:
            return true;
        case 1:
            return p == 0;
        case 2:
            return 1 <= p && p <= 6;
        case 3:
            return 7 <= p && p <= 18;
        case 4:
            return 19 <= p && p <= 50;
        case 5:
            return 51 <= p && p <= 100;
        case 6:
            return 101 <= p && p <= 200;
        case 7:
            return 301 <= p && p <= 500;
        case 8:
            return 501 <= p && p <= 800;
        case 9:
            return 801 <= p && p <= 1000;
        case 10:
            return 1001 <= p && p <= 2000;
        case 11:
            return 3001 <= p && p <= 5000;
        case 12:
            return p > 5000;
        default:
            return false;
    }
}

// Relies on payThreshold rising from row to row. With 10, 50 and 100, a total of 60 stops at the
// 100 and steps back to index 1, an exact 50 also gives 1, and 20 gives 0. A total below the first
// threshold still gets row 0.
int ZombieDeadProManager::getAstringeIndexByPayMoney() const {
    if (tables_.restraints.empty()) return -1;
    const int spent = env_.spendingTotal();
    for (size_t i = 0; i < tables_.restraints.size(); ++i) {
        const int threshold = tables_.restraints[i].payThreshold;
        if (threshold < spent) continue;
        if (threshold == spent) return static_cast<int>(i);
        return i < 2 ? 0 : static_cast<int>(i) - 1;
    }
    return 0;
}

// Just the first coin step counts for starting the rule; applyRestraint picks the band later, from
// the coins held at the contact.
bool ZombieDeadProManager::isNeedAstringe() const {
    const int index = getAstringeIndexByPayMoney();
    if (index < 0) return false;
    return static_cast<long long>(env_.playerCoins()) >= tables_.restraints[index].coinStep1;
}

bool ZombieDeadProManager::conditionsHold(const DeadProAIInfo& rule) const {
    return isFitIncomingIterm(rule.incomingItem, rule.incomingValue) && isFitPayIterm(rule.payItem);
}

// ---------------------------------------------------------------------------------- per frame

void ZombieDeadProManager::updateDeadProAI(float dt) {
    sessionTime_ += dt;
    for (IncomingCountInfo& income : incomes_) {
        income.timer += dt;
        if (income.timer >= income.period) {
            const float coins = static_cast<float>(env_.playerCoins());
            income.timer = 0;
            // Growth relative to the start of the period: 1000 coins becoming 1200 give 0.2. The
            // value then stands until the next period ends.
            income.ratio = (coins - income.lastCoins) / income.lastCoins;
            income.lastCoins = coins;
        }
    }
    for (DeadProAIInfo& rule : tables_.rules1) {
        rule.elapsed += dt;
        if (rule.elapsed < static_cast<float>(rule.period)) continue;
        if (rule.buffType == kRestraintRule) {
            // The period restarts whether or not the condition holds, so a refused restraint waits
            // a full period for its next chance. The ordinary rules below keep their elapsed time
            // and are asked again on each call.
            rule.elapsed = 0;
            const int index = getAstringeIndexByPayMoney();
            if (index >= 0 && isNeedAstringe()) {
                rule.remaining = tables_.restraints[index].duration;
                rule.active = true;
            }
        } else if (rule.buffType == kDecreaseRule) {
            rule.elapsed = 0;
            rule.active = true;
        } else if (conditionsHold(rule)) {
            rule.elapsed = 0;
            // No duration is set here: remaining was already filled at load or by the last
            // countDown.
            rule.active = true;
        }
    }
    for (DeadProAIInfo& rule : tables_.rules2) {
        rule.elapsed += dt;
        // elapsed is not set back in this list, so once the period has passed the rule can start
        // on any later call where its conditions hold.
        if (rule.elapsed >= static_cast<float>(rule.period) && conditionsHold(rule)) rule.active = true;
    }
    for (DeadProAI3Info& rule : tables_.rules3) {
        if (!rule.armed) continue;
        rule.elapsed += dt;
        if (rule.elapsed >= static_cast<float>(rule.period)) {
            if (conditionsHold(rule)) rule.active = true;
            // One try per arming: the rule is disarmed even when its conditions fail.
            rule.armed = false;
            rule.elapsed = 0;
        }
    }
}

// Ends the active phase and draws the next duration at once, which is why switching an ordinary
// rule on takes no more than its flag.
void ZombieDeadProManager::countDown(DeadProAIInfo& rule, float dt) {
    rule.remaining -= dt;
    if (rule.remaining <= 0) {
        rule.active = false;
        rule.remaining = static_cast<float>(randomDuration(rule.minDuration, rule.maxDuration));
        rule.duration = rule.remaining;
    }
}

void ZombieDeadProManager::DeadProBuffDurationCheck(float dt) {
    for (DeadProAIInfo& rule : tables_.rules1) {
        if (!rule.active) continue;
        if (rule.buffType == kRestraintRule) {
            rule.remaining -= dt;
            // No new draw here: the restraint row supplies the duration at each activation.
            if (rule.remaining <= 0) rule.active = false;
        } else if (rule.buffType == kDecreaseRule) {
            resetIncomingDecAI(dt);  // stays active until the run ends
        } else {
            countDown(rule, dt);
        }
    }
    for (DeadProAIInfo& rule : tables_.rules2) {
        if (rule.active) countDown(rule, dt);
    }
    for (DeadProAI3Info& rule : tables_.rules3) {
        if (rule.active) countDown(rule, dt);
    }
    const OffLineBuffInfo& offLine = tables_.offLine;
    if (offLineBuffFlag_ && offLine.enabled == 1) {
        offlineBuffTime_ += dt;
        if (offlineBuffTime_ >= static_cast<float>(offLine.duration)) {
            char line[96];
            std::snprintf(line, sizeof line, "OffLineBuff End! duration = %f", offlineBuffTime_);
            env_.log(line);
            offLineBuffFlag_ = false;
            offlineBuffTime_ = 0;
        }
    }
}

void ZombieDeadProManager::resetIncomingDecAI(float dt) {
    for (IncomingDecreaseInfo& d : tables_.decreases) {
        d.timer += dt;
        if (d.timer < static_cast<float>(d.resetTime)) continue;
        char line[96];
        std::snprintf(line, sizeof line, "timeCount:%f,   resetTime = %d", d.timer, d.resetTime);
        env_.log(line);
        d.timer = 0;
        // The range check keeps a table row with an unknown type away from the kill counters.
        if (d.zombieType >= 1 && d.zombieType <= kZombieTypeCount) env_.resetKillCount(d.zombieType);
    }
}

// ---------------------------------------------------------------------------------- bonuses

void ZombieDeadProManager::OpenNewUsersBuff() {
    if (newUserStored_) {
        env_.log("you are not new user!!!");
        return;
    }
    env_.log("OpenNewUsersBuff!!!");
    // Once per installation: later battles of this run must not re-arm it or reset the counters.
    newUserStored_ = true;
    newUserBuffFlag_ = true;
    env_.setBoolForKey("NewUser", true);
    env_.flush();
    // This only arms the rule; updateDeadProAI starts it once its period is full. Load the tables
    // first: with an empty list the bonus would be marked as used with nothing armed.
    if (!tables_.rules3.empty()) tables_.rules3.front().armed = true;
    const int now = static_cast<int>(env_.now());
    env_.setIntegerForKey("lastOffLineTime", now);
    env_.flush();
    for (const char* key : {"fireCount", "berriesfireCount", "payMoney"}) {
        env_.setIntegerForKey(key, 0);
        env_.flush();
    }
    env_.setIntegerForKey("firstPlayTime", now);
    env_.flush();
    env_.log("you are new user!!!");
}

// Needs loaded tables for the threshold. The absence runs up to the statistics' start time, not to
// the present: with last 1000, start 5000 and a threshold of 3600, the 4000 seconds open the
// bonus. Only the flag is set, and the odds change just when offLine.enabled is 1 as well.
void ZombieDeadProManager::OpenOfflineBuff() {
    const int last = env_.getIntegerForKey("lastOffLineTime", 0);
    const int start = env_.statisticsStartTime();
    const int away = start - last;
    if (away < tables_.offLine.offlineThreshold) {
        char line[128];
        std::snprintf(line, sizeof line, "lastOffLineTime = %d, m_startTime = %d , value = %d", last, start,
                      away);
        env_.log(line);
        return;
    }
    env_.log("OpenOfflineBuff!!!");
    offLineBuffFlag_ = true;
}

// ---------------------------------------------------------------------------------- saving

void ZombieDeadProManager::saveRuleState() {
    // Neither member is changed, so saving twice in one session does not count its time twice.
    env_.setIntegerForKey("runTime", loadedRunTime_ + static_cast<int>(sessionTime_));
    env_.flush();
    const std::pair<std::vector<DeadProAIInfo>*, const char*> lists[] = {
        {&tables_.rules1, "AI1"}, {&tables_.rules2, "AI2"}, {&tables_.rules3, "AI3"}};
    for (const auto& [rules, prefix] : lists) {
        for (size_t i = 0; i < rules->size(); ++i) {
            const DeadProAIInfo& rule = (*rules)[i];
            const std::string base(prefix);
            // Fractions are cut, so 12.9 seconds remaining are stored as 12.
            env_.setIntegerForKey(indexedKey((base + "buffDuration%d").c_str(), i),
                                  static_cast<int>(rule.remaining));
            env_.setBoolForKey(indexedKey((base + "buffFlag%d").c_str(), i), rule.active);
            env_.flush();
        }
    }
}

// ------------------------------------------------------------------------------------ live state

namespace {

std::vector<ZombieDeadProManager::LiveState::Rule> rulesOf(const std::vector<DeadProAIInfo>& rules) {
    std::vector<ZombieDeadProManager::LiveState::Rule> out;
    out.reserve(rules.size());
    for (const DeadProAIInfo& r : rules)
        out.push_back({r.duration, r.remaining, r.elapsed, r.cycles, r.active, r.armed});
    return out;
}

void putRules(std::vector<DeadProAIInfo>& rules,
              const std::vector<ZombieDeadProManager::LiveState::Rule>& in) {
    for (size_t i = 0; i < rules.size(); ++i) {
        rules[i].duration = in[i].duration;
        rules[i].remaining = in[i].remaining;
        rules[i].elapsed = in[i].elapsed;
        rules[i].cycles = in[i].cycles;
        rules[i].active = in[i].active;
        rules[i].armed = in[i].armed;
    }
}

}  // namespace

ZombieDeadProManager::LiveState ZombieDeadProManager::captureState() const {
    LiveState state;
    state.rules1 = rulesOf(tables_.rules1);
    state.rules2 = rulesOf(tables_.rules2);
    state.rules3 = rulesOf(tables_.rules3);
    for (const IncomingDecreaseInfo& d : tables_.decreases) state.decreaseTimers.push_back(d.timer);
    state.incomes = incomes_;
    state.totalDeadPro = totalDeadPro_;
    state.baseDeadPro = baseDeadPro_;
    state.weaponK = weaponK_;
    state.newUserBuff = newUserBuffFlag_;
    state.newConsumeBuff = newConsumeBuffFlag_;
    state.firstLoginBuff = firstLoginBuffFlag_;
    state.offLineBuff = offLineBuffFlag_;
    state.specialBuff = specialBuffFlag_;
    state.newUserStored = newUserStored_;
    state.loadedRunTime = loadedRunTime_;
    state.sessionTime = sessionTime_;
    state.offlineBuffTime = offlineBuffTime_;
    return state;
}

bool ZombieDeadProManager::restoreState(const LiveState& state) {
    if (state.rules1.size() != tables_.rules1.size() || state.rules2.size() != tables_.rules2.size() ||
        state.rules3.size() != tables_.rules3.size() ||
        state.decreaseTimers.size() != tables_.decreases.size())
        return false;
    putRules(tables_.rules1, state.rules1);
    putRules(tables_.rules2, state.rules2);
    putRules(tables_.rules3, state.rules3);
    for (size_t i = 0; i < tables_.decreases.size(); ++i)
        tables_.decreases[i].timer = state.decreaseTimers[i];
    incomes_ = state.incomes;
    totalDeadPro_ = state.totalDeadPro;
    baseDeadPro_ = state.baseDeadPro;
    weaponK_ = state.weaponK;
    newUserBuffFlag_ = state.newUserBuff;
    newConsumeBuffFlag_ = state.newConsumeBuff;
    firstLoginBuffFlag_ = state.firstLoginBuff;
    offLineBuffFlag_ = state.offLineBuff;
    specialBuffFlag_ = state.specialBuff;
    newUserStored_ = state.newUserStored;
    loadedRunTime_ = state.loadedRunTime;
    sessionTime_ = state.sessionTime;
    offlineBuffTime_ = state.offlineBuffTime;
    return true;
}
