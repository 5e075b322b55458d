#pragma once

#include "engine/core/Types.h"
#include "zombie/RewardFlight.h"
#include "zombie/ZombieEnums.h"

class ZombieBattleHost;

// A battle reward on its way into the wallet: the amount jumps up where it was earned, a small
// flock of coin sprites pops up around it, bounces, and flies one after another along a curve to
// the coin counter (tag 8 of the battle). When the last coin lands, the amount is credited: the
// battle's collected coins and the stored coins grow by it and the counter shows the new balance.
//
// Self-running: create() starts everything. The drop is an invisible child of the battle's coin
// layer, so it ends with the battle; a battle that ends while coins are still in the air credits
// the stored amount at once (nothing is lost, nothing is credited twice). Main thread only.
class GameCoins : public RewardFlight {
public:
    // Coins: the tag of every flying sprite on the coin layer and its z-order there.
    static constexpr int kCoinSpriteTag = 6;
    static constexpr int kCrystalSpriteTag = 9;
    static constexpr int kSpriteZOrder = 5;
    static constexpr int kJumpTextZOrder = 2200;

    // Null (nothing shown, nothing credited) when the scene is null or `pieces` is 0.
    static GameCoins* create(engine::Vec2 position, engine::Size size, unsigned amount,
                             CoinsSizeType sizeType, unsigned pieces, ZombieBattleHost* scene,
                             SpecialCoinType specialType);
    using engine::Node::init;
    virtual bool init(engine::Vec2 position, engine::Size size, unsigned amount, CoinsSizeType sizeType,
                      unsigned pieces, ZombieBattleHost* scene, SpecialCoinType specialType);
    ~GameCoins() override;

    // The steps of the drop, in order.
    virtual void callfunc_JumpText();
    virtual void callfunc_CreatedCoins();
    virtual void callfunc_DropOutCoins();
    // One sprite landed: removes it and counts it; the last one credits the amount.
    void callfunc_DeleteCoin(engine::Node* node, void* data) override;
    virtual void callfunc_PlayEffect();

    // A battle ending mid-flight credits the amount to the record.
    void cleanup() override;

    unsigned getAmount() const { return amount; }
    // Sprites still in the air.
    unsigned getPieces() const { return pieces; }
    CoinsSizeType getSizeType() const { return sizeType; }
    SpecialCoinType getSpecialType() const { return specialType; }

    // The final scale of a coin sprite of `sizeType` (0 for an unknown size: invisible coins).
    static float coinScale(int sizeType);

protected:
    friend class engine::CreateAccess;
    GameCoins();
    // What differs between coins and crystals.
    virtual engine::Node* flockLayer();
    virtual engine::Vec2 flightTarget();
    virtual const char* spritePicture() const;
    virtual float spriteScale() const;
    virtual int spriteTag() const { return kCoinSpriteTag; }
    void landingEffect() override { callfunc_PlayEffect(); }
    // Adds the amount to the record (once) and the battle, and shows the new balance.
    void flockLanded() override;
    void settleInFlight() override { settle(true); }

    void showJumpText(engine::Node* number, float baseScale);
    void settle(bool battleAlive);

    ZombieBattleHost* scene = nullptr;
    engine::Vec2 position;
    engine::Size size;
    unsigned amount = 0;
    CoinsSizeType sizeType = CoinsSizeType_Small;
    SpecialCoinType specialType = SpecialCoinType_Plain;
};
