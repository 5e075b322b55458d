#pragma once

#include "engine/core/Types.h"
#include "zombie/RewardFlight.h"

class GameLayerBase;

// A reward shown on a layer other than the battle (lucky-wheel options, daily login, mission and
// feedback rewards, exchange codes): coin sprites pop up around the start point, bounce and fly
// one after another to the end point; when the last one arrives and `credit` is set, the amount
// is added to the stored coins. The layer's own counters are left to the layer.
//
// Self-running and an invisible child of the layer; a layer that closes while coins are in the
// air still credits (when `credit` is set), once. Main thread only.
class NormalCoins : public RewardFlight {
public:
    static constexpr int kJumpTextZOrder = 1000;

    // Null when the layer is null or `pieces` is below 1.
    static NormalCoins* create(engine::Vec2 start, engine::Vec2 end, int amount, int pieces,
                               GameLayerBase* layer, int zOrder, bool showText, float textScale, bool credit);
    using engine::Node::init;
    virtual bool init(engine::Vec2 start, engine::Vec2 end, int amount, int pieces, GameLayerBase* layer,
                      int zOrder, bool showText, float textScale, bool credit);
    ~NormalCoins() override;

    virtual void callfunc_JumpText(float textScale);
    virtual void callfunc_CreatedCoins();
    virtual void callfunc_DropOutCoins();
    void callfunc_DeleteCoin(engine::Node* node, void* data) override;

    void cleanup() override;

    int getAmount() const { return amount; }
    int getPieces() const { return static_cast<int>(pieces); }

protected:
    friend class engine::CreateAccess;
    NormalCoins();
    virtual const char* spritePicture() const;
    // Settled: the record has the amount when `credit` is set.
    void settle();
    void flockLanded() override { settle(); }
    void settleInFlight() override { settle(); }

    GameLayerBase* layer = nullptr;
    engine::Vec2 start;
    engine::Vec2 end;
    int amount = 0;
    int zOrder = 0;
    bool credit = false;
};
