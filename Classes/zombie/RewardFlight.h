#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace engine {
class Sprite;
}

// What every reward on its way into the wallet does alike: a flock of sprites pops up around a
// point, bounces, and flies one after another along a curve to a counter; the last one to land pays
// the stored coins or crystals. The drops (GameCoins in battle, NormalCoins on other layers) say
// where the flock lives, what it looks like and what the landing pays besides.
//
// Every flight in the air is listed, so the game can pay them all before it goes to the background.
// Main thread only.
class RewardFlight : public engine::Node {
public:
    ~RewardFlight() override;

    // One sprite landed: removes it and counts it; the last one pays.
    virtual void callfunc_DeleteCoin(engine::Node* node, void* data) = 0;

    // Credits the record now with every flight still in the air (the game is going to the background
    // and saves; it may never come back). Their sprites fly on and land without paying again.
    static void settleDropsInFlight();

    // The record has the amount (when the last sprite landed, or earlier when settled).
    bool isCredited() const { return credited_; }
    bool hasLanded() const { return landed_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getSprites() const { return sprites; }

    // When sprite k (0-based) starts flying, in seconds after creation.
    static float flightDelay(unsigned k) { return 1.305f + 0.05f * static_cast<float>(k + 1); }

protected:
    RewardFlight();

    // Joins `layer` and the flights in the air.
    void takeOff(engine::Node* layer);
    // Pops `pieces` sprites of `picture` up around `around` on `layer`; they grow to `finalScale`.
    void popSprites(engine::Node* layer, engine::Vec2 around, const char* picture, float finalScale,
                    int zOrder, int tag);
    // Sends every sprite along its curve to `target`. `withEffect`: each landing first calls
    // landingEffect().
    void flySprites(engine::Vec2 target, float finalScale, bool withEffect);
    // Removes a landed sprite; after the last one, flockLanded() pays and the flight leaves its layer.
    void landOne(engine::Node* sprite);
    // Stops the sprites still in the air (the layer is going).
    void stopSprites();
    // Adds `amount` to the stored coins (crystals when `crystals_`), once.
    void creditRecord(unsigned amount);

    virtual void landingEffect() {}
    virtual void flockLanded() = 0;
    // Pays the record for a flight still in the air (settleDropsInFlight).
    virtual void settleInFlight() = 0;

    static unsigned addClamped(unsigned a, unsigned b);

    std::vector<engine::RefPtr<engine::Sprite>> sprites;
    unsigned pieces = 0;     // sprites still in the air
    bool credited_ = false;  // the record has the amount
    bool landed_ = false;    // the last sprite landed
    // Set by the crystal drops; read where virtual calls cannot reach the derived class (destruction).
    bool crystals_ = false;

private:
    static std::vector<RewardFlight*>& liveFlights();
};
