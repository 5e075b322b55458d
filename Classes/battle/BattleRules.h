#pragma once

#include <map>
#include <vector>

#include "data/BattleConfigLoad.h"
#include "data/ConfigRecords.h"
#include "engine/core/Types.h"
#include "progress/WeaponType.h"
#include "progress/ZombieType.h"
#include "zombie/DeadProRecords.h"

struct PlayerDataNode;
class GameDataCollectMangager;
class ZombieDeadProManager;

// The battle's bookkeeping, apart from its pictures: what a shot costs and whether the balance pays
// it, which zombie a bullet meets, the kill-odds call, the coins paid out, the battle's account of
// coins spent and won, and the experience shots earn. It is handed the save record, the battle's
// tables, the kill-odds engine and the statistics collector, and reads nothing else, so a test or a
// tool makes one without a director or a package. The battle scene shows what it answers.
//
// The record's coin balance is the one truth: a shot takes its price from it at once, a coin drop
// puts its coins back when its last coin lands. The account follows the balance: a rise the rules
// did not book themselves (a landed drop) counts as won the next time the balance is looked at.
class BattleRules {
public:
    // The weapon list's pseudo price under which the air strike's shots are counted.
    static constexpr unsigned kAirStrikePrice = 10000;
    // A bullet is spent when it has flown this share of the design height from the plant.
    static constexpr float kBulletReachShare = 0.9f;

    // What one paid shot did to the record: `cost` = price x multiplier earned as experience and
    // counted as spent by the statistics, `charged` left the balance (cost times the copies).
    struct Shot {
        unsigned price = 0;
        unsigned cost = 0;
        unsigned charged = 0;
    };

    // The weapons and multipliers a level may use, in table order.
    struct Arsenal {
        std::vector<WeaponBullet> weapons;
        std::vector<SenceMani> manis;
        UnlockConfig range;  // the level's row (or 1 to 1 for a level without one)
    };

    BattleRules(PlayerDataNode& record, BattleConfigTables tables, std::vector<WeaponBullet> weaponRows,
                std::vector<UnlockConfig> unlockRows, ZombieDeadProManager& odds,
                GameDataCollectMangager& statistics);

    // --- paying for a shot
    unsigned balance() const;
    // Whether the balance covers `copies` shots of `price` at `mani` (in 64 bits: no wrap).
    bool canPay(unsigned price, unsigned mani, unsigned copies = 1) const;
    // Pays one shot of `plant` without asking: the statistics count it among the shots and the
    // plant's shots, experience and the statistics' spending grow by price x mani, the balance
    // drops by `copies` times that (to 0 at worst) and the account counts it spent. A shot the
    // balance refuses never gets here: the shot counters feed the kill odds and the card timer.
    Shot pay(Weapon_Type plant, unsigned price, unsigned mani, unsigned copies = 1);

    // --- the hit test
    // The first of `boxes` holding `at` whose zombie `standing(i)` is still up, or -1. The boxes are
    // taken once per frame before any bullet is tested: a catch in the loop does not move the others.
    // A template: the frame's loop asks it for every bullet against every zombie.
    template <class Standing>
    static int firstHit(const std::vector<engine::Rect>& boxes, const engine::Vec2& at, Standing&& standing) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (standing(i) && boxes[i].containsPoint(at)) return static_cast<int>(i);
        return -1;
    }
    // The blast of a bullet bursting at `at`: a rectangle of that size about it.
    static engine::Rect blastRect(const engine::Vec2& at, float width, float height);
    // Whether a bullet `distance` from the plant has flown past its reach on a screen of `designHeight`.
    static bool isSpent(float distance, float designHeight) {
        return distance >= kBulletReachShare * designHeight;
    }

    // --- the kill-odds call
    // One contact of the blast: the engine's probability for the hit zombie's odds and the bullet's
    // factor, then its draw. True: the zombie in the blast is caught.
    bool drawKill(Zombie_Type hitType, float deadPro, float bulletK, float woundAdd, float woundMul);
    // The air strike's draw for a zombie of `type` under the multiplier `mani` (its own table).
    bool drawAirStrikeKill(Zombie_Type type, unsigned mani);
    // The bonus row that also wounds a big boss an air strike failed to catch, or null.
    const DeadProControlBuffInfo* woundBuff() const;
    // The engine's per-frame clocks, in its order: the income windows and rule timers, then the
    // active rules' count-down. The kill counters' reset clock is the decrease rule's own: it runs
    // only while that rule is active, once per frame, so the battle never steps it itself.
    void stepOdds(float dt);

    // --- payouts and the account
    // Where won coins came from, for the battle's report. A rise of the balance the rules did not
    // credit themselves is a landed drop (kills, the lucky wheel, the offline reward).
    enum class CoinSource { Drops, Level, Gift, MiniGame };
    static constexpr int kCoinSourceCount = 4;
    // Credits coins won outside the drops (level reward, the low-balance gift, the scale game):
    // they reach the balance and the account at once. Answers the new balance.
    unsigned credit(unsigned coins, CoinSource source);
    // Counts a rise of the balance since the last look as won (a drop that landed).
    void noteBalance();
    // Starts the account's look at the balance where it stands now (when the battle is ready).
    void startAccount();
    // The coins of an offline span: 1200 from 4 hours on, else 5 per whole minute; 0 below a minute.
    static unsigned offlineRewardFor(long long seconds);

    unsigned long long getSpentCoins() const { return spent_; }
    unsigned long long getWonCoins() const { return won_; }
    unsigned long long getWonCoins(CoinSource source) const { return wonBy_[static_cast<int>(source)]; }
    // Paid shots of every price.
    unsigned getPaidShots() const;
    // Paid shots by price (every weapon cost and kAirStrikePrice), for the analytics.
    const std::map<unsigned, unsigned>& getShotCounters() const { return shotCounters_; }

    // --- weapons and multipliers
    // What `level` may fire: the weapons whose cost and the scene's multipliers that lie in the
    // level's row of the unlock table.
    Arsenal arsenalFor(unsigned level) const;
    // A weapon row of any cost (the air strike's weapon lies outside every level's list), or null.
    const WeaponBullet* weaponOfCost(unsigned cost) const;
    // The level's row of the unlock table, or null.
    const UnlockConfig* unlockRowOf(unsigned level) const;

    const BattleConfigTables& getTables() const { return tables_; }
    PlayerDataNode& getRecord() const { return record_; }

private:
    PlayerDataNode& record_;
    BattleConfigTables tables_;
    std::vector<WeaponBullet> weaponRows_;
    std::vector<UnlockConfig> unlockRows_;
    ZombieDeadProManager& odds_;
    GameDataCollectMangager& statistics_;
    std::map<unsigned, unsigned> shotCounters_;
    unsigned long long spent_ = 0;
    unsigned long long won_ = 0;
    unsigned long long wonBy_[kCoinSourceCount] = {};
    unsigned knownBalance_ = 0;
};
