#pragma once

#include "zombie/GameCoins.h"

// The crystal form of a battle drop (the thief's payout): crystal sprites on the crystal layer fly
// to the crystal counter (tag 10) and credit the stored crystals when the last one lands.
class GameCrystals : public GameCoins {
public:
    // Null when the scene is null or `pieces` is 0.
    static GameCrystals* create(engine::Vec2 position, engine::Size size, unsigned amount,
                                CoinsSizeType sizeType, unsigned pieces, ZombieBattleHost* scene,
                                SpecialCoinType specialType);

    void callfunc_JumpText() override;
    void callfunc_PlayEffect() override;

    static constexpr float kCrystalScale = 0.82f;

protected:
    friend class engine::CreateAccess;
    GameCrystals();
    engine::Node* flockLayer() override;
    engine::Vec2 flightTarget() override;
    const char* spritePicture() const override;
    float spriteScale() const override { return kCrystalScale; }
    int spriteTag() const override { return kCrystalSpriteTag; }
};
