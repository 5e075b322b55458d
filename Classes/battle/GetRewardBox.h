#pragma once

#include "engine/core/Node.h"
#include "progress/WeaponType.h"
#include "progress/ZombieType.h"

namespace engine {
class Sprite;
}
class GameScene;

// A large payout shown on the battle: the amount beside a spinning coin and a chest on a small
// board that pops up, stays 1.5 s and goes. It credits nothing (the coins fly on their own). As it
// goes it may offer the scale game with the amount as the stake: for the car, the vendor and the
// giant, and for bosses other than the clown, when no air strike runs, the air strike did not make
// the payout and the battle has offered no mini game yet.
class GetRewardBox : public engine::Node {
public:
    static constexpr int kTag = 77;
    static constexpr float kShownSeconds = 0.4f + 0.3f + 1.5f;

    static GetRewardBox* create(GameScene* scene, unsigned amount, int zOrder, int kind, Zombie_Type zombie,
                                Weapon_Type weapon, int bossFlag);
    bool initRewardBox(GameScene* scene, unsigned amount, int kind, Zombie_Type zombie, Weapon_Type weapon,
                       int bossFlag);

    // Whether a box of these values offers the scale game on a battle that has offered no mini game
    // and runs no air strike.
    static bool offersScaleGame(Zombie_Type zombie, Weapon_Type weapon, int bossFlag);

    // The prompt ribbon titled "Reward", for the boards of payouts.
    static engine::Sprite* createPromptTitle();

    // The music back at its volume; then the scale game, when this box offers it.
    void ResumeBackgroundMusic();

    unsigned getAmount() const { return amount_; }

private:
    void buildBoard(int kind);

    GameScene* scene_ = nullptr;  // weak: the box is the scene's child
    unsigned amount_ = 0;
    Zombie_Type zombie_ = Zombie_Type_None;
    Weapon_Type weapon_ = Weapon_Type_AirStrike;
    int bossFlag_ = 0;
};
