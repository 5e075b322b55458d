#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace engine {
class Sprite;
}
class GameLayerBase;

// A reward shown on a layer other than the battle (lucky-wheel options, daily login, mission and
// feedback rewards, exchange codes): coin sprites pop up around the start point, bounce and fly
// one after another to the end point; when the last one arrives and `credit` is set, the amount
// is added to the stored coins. The layer's own counters are left to the layer.
//
// Self-running and an invisible child of the layer; a layer that closes while coins are in the
// air still credits (when `credit` is set), once. Main thread only.
class NormalCoins : public engine::Node {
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
    virtual void callfunc_DeleteCoin(engine::Node* node, void* data);

    void cleanup() override;

    // Credits now every drop still in the air that credits (the game goes to the background).
    static void settleDropsInFlight();

    int getAmount() const { return amount; }
    int getPieces() const { return pieces; }
    bool isCredited() const { return credited_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getSprites() const { return sprites; }

protected:
    NormalCoins();
    virtual const char* spritePicture() const;
    void createSprites();
    void flySprites();
    void landOne(engine::Node* node);
    void settle();
    static std::vector<NormalCoins*>& liveDrops();

    GameLayerBase* layer = nullptr;
    engine::Vec2 start;
    engine::Vec2 end;
    int amount = 0;
    int pieces = 0;
    int zOrder = 0;
    bool credit = false;
    bool credited_ = false;  // settled: the record has the amount when `credit` is set
    bool landed_ = false;
    bool crystals_ = false;  // set by NormalCrystals
    std::vector<engine::RefPtr<engine::Sprite>> sprites;
};
