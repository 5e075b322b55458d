#pragma once

#include <map>
#include <vector>

#include "data/BattleSettings.h"
#include "data/ConfigRecords.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "progress/WeaponType.h"
#include "progress/ZombieType.h"

namespace engine {
class Node;
}
class Zombie;

// One kill record of a weapon multiplier: (key, payout / key, key) after a kill.
struct WeaponManiKillRecord {
    int key = 0;
    int value = 0;
    int count = 0;
};

// What a zombie and a coin or crystal drop need from the battle they live in. The battle scene
// (GameScene) derives from it: this part holds the battle state that zombies and drops read and
// write (the zombie list, the spell flags they look at, the collected amounts, the queue counts,
// the mini-game and boss states, the kill records), and the battle answers the few questions
// only it can (where its nodes are, which weapon is in use, its zombie table) and shows what only
// it shows (counters, notices, the reward box, the lucky wheel).
//
// Zombies and drops add their nodes to getBattleNode() and its layers, so everything they show
// dies with the battle. Main thread only.
class ZombieBattleHost {
public:
    // Tags of the coin and crystal counters' icons on the battle node: the drops fly there.
    static constexpr int kCoinCounterTag = 8;
    static constexpr int kCrystalCounterTag = 10;
    // Tag of the special-skill button (the dropped skill card flies there).
    static constexpr int kSpecialSkillButtonTag = 59;
    // The layer the flying coins and crystals share by default: above the zombies, below the
    // counters they fly to.
    static constexpr int kCoinLayerTag = 9001;
    static constexpr int kCoinLayerZOrder = 2105;

    ZombieBattleHost();
    virtual ~ZombieBattleHost();
    ZombieBattleHost(const ZombieBattleHost&) = delete;
    ZombieBattleHost& operator=(const ZombieBattleHost&) = delete;

    // --- what the battle answers
    // The battle layer: zombies' armatures, death pictures and effects are added to it.
    virtual engine::Node* getBattleNode() = 0;
    // The first row of this battle's zombie table for `zombieType`, or null.
    virtual const ZombieConfigInfo* findZombieConfig(int zombieType) const = 0;
    // Index of the current weapon in the battle's weapon list and that weapon's cost per shot.
    virtual int currentWeaponIndex() const = 0;
    virtual int currentWeaponCost() const = 0;
    // Where the plant weapon stands (the sunflower's suns circle it); the battle node's bottom
    // centre unless the battle says otherwise.
    virtual engine::Vec2 weaponPosition();
    // The layers the flying coins and crystals are added to (by default one layer on the battle
    // node, tag kCoinLayerTag, made on first use).
    virtual engine::Node* getCoinLayer();
    virtual engine::Node* getCrystalLayer();
    // Where coins and crystals fly to: the counters' icons (tags 8 and 10 of the battle node).
    virtual engine::Vec2 coinTarget();
    virtual engine::Vec2 crystalTarget();
    // Where a dropped skill card flies to: the special-skill button (tag 59).
    virtual engine::Vec2 skillButtonPosition();

    // --- what the battle shows (nothing by default)
    // A drop landed and credited the record: show the new stored balance on the counter.
    virtual void showCoinBalance(unsigned coins);
    virtual void showCrystalBalance(unsigned crystals);
    // The sunflower's double-weapon effect starts and ends (the battle shows its notice).
    virtual void onDoubleWeaponStart();
    virtual void onDoubleWeaponEnd();
    // A clown opens the lucky wheel's entry effect (z-order 20000); the host has already set
    // the mini-game flag.
    virtual void playLuckyWheelEntry();
    // A payout reached the zombie's reward-box threshold: the box shows it (credits nothing).
    virtual void openRewardBox(unsigned payout, int kind, Zombie_Type type, Weapon_Type weapon, int bossFlag);
    // A big boss left the field: the boss state ends and the music goes back to the scene's.
    virtual void endBossState();
    // Both queues emptied while the queue wave ran.
    virtual void endQueueWave();

    // --- the zombie list (living zombies that have risen, in arrival order)
    const std::vector<engine::RefPtr<Zombie>>& getZombies() const { return zombies_; }
    // A held copy of the list, for loops that catch or remove zombies while they run: a catch can
    // take other zombies (a bird group, the apple's blast) out of the list and the node tree, and
    // the copy keeps them alive until the loop ends (check getCaught()).
    std::vector<engine::RefPtr<Zombie>> getZombieSnapshot() const;
    void addZombie(Zombie* zombie);
    void removeZombie(Zombie* zombie);

    // --- spell flags that zombies read (CrySpellOn = 0 means on)
    virtual CrySpellSwitch getManification_100_SpellFlag() const { return manification100SpellFlag_; }
    virtual void setManification_100_SpellFlag(CrySpellSwitch flag) { manification100SpellFlag_ = flag; }
    virtual CrySpellSwitch getDoubleGoldFlag() const { return doubleGoldFlag_; }
    virtual void setDoubleGoldFlag(CrySpellSwitch flag) { doubleGoldFlag_ = flag; }
    virtual CrySpellSwitch getAirAttackFlag() const { return airAttackFlag_; }
    virtual void setAirAttackFlag(CrySpellSwitch flag) { airAttackFlag_ = flag; }
    bool isAirStrikeRunning() const { return getAirAttackFlag() == CrySpellOn; }

    // The zombie the lock-target spell is on, or null.
    virtual Zombie* getTargetZombie() const { return targetZombie_; }
    virtual void setTargetZombie(Zombie* zombie) { targetZombie_ = zombie; }

    // True while a caught sunflower's reward runs (weapon and multiplier cannot change).
    bool isSunflowerRunning() const { return sunflowerRunning_; }
    void setSunflowerRunning(bool running) { sunflowerRunning_ = running; }

    // Amounts landed since the battle last showed them.
    unsigned getCollectedCoins() const { return collectedCoins_; }
    void setCollectedCoins(unsigned coins) { collectedCoins_ = coins; }
    unsigned getCollectedCrystals() const { return collectedCrystals_; }
    void setCollectedCrystals(unsigned crystals) { collectedCrystals_ = crystals; }

    // Coins the running air strike collected (the strike's reward box shows them).
    unsigned getAirStrikeReward() const { return airStrikeReward_; }
    void setAirStrikeReward(unsigned coins) { airStrikeReward_ = coins; }

    // One mini game per battle: set when the clown's lucky wheel or a reward box's scale game
    // has been offered.
    bool isMiniGameOffered() const { return miniGameOffered_; }
    void setMiniGameOffered(bool offered) { miniGameOffered_ = offered; }

    // A big boss is on the field.
    bool isBossState() const { return bossState_; }
    void setBossState(bool on) { bossState_ = on; }

    // The two zombie queues of the queue wave.
    int getQueueCount(int queue) const;
    void addQueueZombie(int queue);
    // One queue member left; ends the wave when both queues are empty while it runs.
    void removeQueueZombie(int queue);
    bool isQueueWaveRunning() const { return queueWaveRunning_; }
    void setQueueWaveRunning(bool running) { queueWaveRunning_ = running; }

    // Kill records by weapon-multiplier key.
    std::map<int, WeaponManiKillRecord>& getWeaponManiKillRecords() { return killRecords_; }

private:
    engine::Vec2 childPosition(int tag, engine::Vec2 fallback);

    std::vector<engine::RefPtr<Zombie>> zombies_;
    CrySpellSwitch manification100SpellFlag_ = CrySpellOff;
    CrySpellSwitch doubleGoldFlag_ = CrySpellOff;
    CrySpellSwitch airAttackFlag_ = CrySpellOff;
    Zombie* targetZombie_ = nullptr;
    bool sunflowerRunning_ = false;
    unsigned collectedCoins_ = 0;
    unsigned collectedCrystals_ = 0;
    unsigned airStrikeReward_ = 0;
    bool miniGameOffered_ = false;
    bool bossState_ = false;
    int queueCounts_[2] = {0, 0};
    bool queueWaveRunning_ = false;
    std::map<int, WeaponManiKillRecord> killRecords_;
};
