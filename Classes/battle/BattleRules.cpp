#include "battle/BattleRules.h"

#include "progress/GameDataCollectMangager.h"
#include "progress/PlayerDataNode.h"
#include "zombie/ZombieDeadProManager.h"

BattleRules::BattleRules(PlayerDataNode& record, BattleConfigTables tables,
                         std::vector<WeaponBullet> weaponRows, std::vector<UnlockConfig> unlockRows,
                         ZombieDeadProManager& odds, GameDataCollectMangager& statistics)
    : record_(record),
      tables_(std::move(tables)),
      weaponRows_(std::move(weaponRows)),
      unlockRows_(std::move(unlockRows)),
      odds_(odds),
      statistics_(statistics) {
    for (const WeaponBullet& row : weaponRows_) shotCounters_[static_cast<unsigned>(row.cost)] = 0;
    shotCounters_[kAirStrikePrice] = 0;
    knownBalance_ = balance();
}

unsigned BattleRules::balance() const {
    return static_cast<unsigned>(record_.coins.getInt());
}

bool BattleRules::canPay(unsigned price, unsigned mani, unsigned copies) const {
    return static_cast<unsigned long long>(balance()) >=
           static_cast<unsigned long long>(price) * mani * static_cast<unsigned long long>(copies);
}

BattleRules::Shot BattleRules::pay(Weapon_Type plant, unsigned price, unsigned mani, unsigned copies) {
    statistics_.setFireCount(statistics_.getFireCount() + 1);
    statistics_.setWeaponFireCount(plant);
    Shot shot;
    shot.price = price;
    // In 32 bits, as the record holds them: the tables keep price x multiplier far below the wrap.
    shot.cost = price * mani;
    shot.charged = shot.cost * copies;
    statistics_.setConsumeGold(statistics_.getConsumeGold() + static_cast<int>(shot.cost));
    record_.exp = static_cast<unsigned>(record_.exp.getInt()) + shot.cost;
    const unsigned before = balance();
    record_.coins = before >= shot.charged ? before - shot.charged : 0u;
    spent_ += shot.charged;
    knownBalance_ = balance();
    shotCounters_[price] += 1;
    return shot;
}

engine::Rect BattleRules::blastRect(const engine::Vec2& at, float width, float height) {
    return engine::Rect(at.x - width / 2.0f, at.y - height / 2.0f, width, height);
}

bool BattleRules::drawKill(Zombie_Type hitType, float deadPro, float bulletK, float woundAdd,
                           float woundMul) {
    odds_.CalculateZombieDeadPro(hitType, deadPro, bulletK, woundAdd, woundMul);
    return odds_.isZombieDead();
}

bool BattleRules::drawAirStrikeKill(Zombie_Type type, unsigned mani) {
    return odds_.CalculateZombieDeadProForSpecialSkill(type, mani);
}

const DeadProControlBuffInfo* BattleRules::woundBuff() const {
    const DeadProControlBuffInfo* wound = nullptr;
    for (const DeadProControlBuffInfo& row : odds_.getDeadProControlBuffVec())
        if (row.id == ZombieDeadProManager::kWoundBuffRow) wound = &row;
    return wound;
}

void BattleRules::stepOdds(float dt) {
    odds_.updateDeadProAI(dt);
    odds_.DeadProBuffDurationCheck(dt);
}

unsigned BattleRules::credit(unsigned coins, CoinSource source) {
    noteBalance();
    record_.coins = balance() + coins;
    won_ += coins;
    wonBy_[static_cast<int>(source)] += coins;
    knownBalance_ = balance();
    return knownBalance_;
}

void BattleRules::noteBalance() {
    const unsigned now = balance();
    if (now > knownBalance_) {
        won_ += now - knownBalance_;
        wonBy_[static_cast<int>(CoinSource::Drops)] += now - knownBalance_;
    }
    knownBalance_ = now;
}

unsigned BattleRules::getPaidShots() const {
    unsigned shots = 0;
    for (const auto& [price, count] : shotCounters_) shots += count;
    return shots;
}

void BattleRules::startAccount() {
    knownBalance_ = balance();
}

unsigned BattleRules::offlineRewardFor(long long seconds) {
    if (seconds >= 14400) return 1200;
    if (seconds >= 60) return static_cast<unsigned>(seconds / 60) * 5;
    return 0;
}

const UnlockConfig* BattleRules::unlockRowOf(unsigned level) const {
    for (const UnlockConfig& row : unlockRows_)
        if (row.level == static_cast<int>(level)) return &row;
    return nullptr;
}

BattleRules::Arsenal BattleRules::arsenalFor(unsigned level) const {
    Arsenal arsenal;
    const UnlockConfig* row = unlockRowOf(level);
    arsenal.range = row != nullptr ? *row : UnlockConfig{static_cast<int>(level), 1, 1, 1, 1, 0, 0, 0};
    const UnlockConfig& range = arsenal.range;
    for (const WeaponBullet& weapon : weaponRows_)
        if (weapon.cost >= range.minWeaponCost && weapon.cost <= range.maxWeaponCost)
            arsenal.weapons.push_back(weapon);
    // The level opens a range of multipliers, but only those up to the one bought in the
    // weapon-unlock window can be used; the lowest of the range stays usable either way.
    const int unlocked = record_.sceneUnlockWeaponMani.getInt();
    for (const SenceMani& mani : tables_.senceMani)
        if (mani.mani >= range.minMani && mani.mani <= range.maxMani &&
            (mani.mani <= unlocked || arsenal.manis.empty()))
            arsenal.manis.push_back(mani);
    return arsenal;
}

const WeaponBullet* BattleRules::weaponOfCost(unsigned cost) const {
    for (const WeaponBullet& row : weaponRows_)
        if (static_cast<unsigned>(row.cost) == cost) return &row;
    return nullptr;
}
