// Layer drops: they credit only when asked, once, also when the layer closes mid-flight.
#include "zombie/NormalCoins.h"

#include "engine/core/CreateHelper.h"

#include <gtest/gtest.h>

#include "ZombieTestSupport.h"
#include "app/GameLayerBase.h"
#include "zombie/NormalCrystals.h"

namespace {
using namespace zombie_test;
using engine::Vec2;

class PlainLayer : public GameLayerBase {
public:
    static PlainLayer* create() {
        return engine::createWith<PlainLayer>([](PlainLayer& layer) { return layer.init(); });
    }
    void reload() override {}
};

class NormalCoinsTest : public ZombieWorld {
protected:
    void SetUp() override {
        ZombieWorld::SetUp();
        layer = PlainLayer::create();
        scene_->addChild(layer);
    }
    PlainLayer* layer = nullptr;
};

TEST_F(NormalCoinsTest, RefusesWithoutALayerOrPieces) {
    // Zero pieces in the first call, no layer in the second; both must give null instead of a
    // drop.
    EXPECT_EQ(NormalCoins::create(Vec2(), Vec2(), 10, 0, layer, 5, true, 1, true), nullptr);
    EXPECT_EQ(NormalCoins::create(Vec2(), Vec2(), 10, 3, nullptr, 5, true, 1, true), nullptr);
}

TEST_F(NormalCoinsTest, CreditsOnTheLastArrivalOnlyWhenAsked) {
    const unsigned before = coins();
    const unsigned crystals = storage()->getGlobalCurPlayerCrystals();
    NormalCoins::create(Vec2(500, 300), Vec2(100, 700), 30, 3, layer, 5, true, 1.0f, true);
    NormalCoins::create(Vec2(500, 300), Vec2(100, 700), 40, 3, layer, 5, false, 1.0f, false);
    NormalCrystals::create(Vec2(500, 300), Vec2(100, 700), 6, 2, layer, 5, true, 1.0f, true);
    // At 1.5 s the pieces are still under way, so not even a part of the 30 coins may be credited.
    // By 4.5 s the 30 are there and the 40 of the unasked drop are not.
    step(1.5f);
    EXPECT_EQ(coins(), before);
    step(3.0f);
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(storage()->getGlobalCurPlayerCrystals(), crystals + 6);
}

TEST_F(NormalCoinsTest, ALayerClosingMidFlightStillCreditsOnce) {
    const unsigned before = coins();
    NormalCoins::create(Vec2(500, 300), Vec2(100, 700), 25, 4, layer, 5, true, 1.0f, true);
    // Still in flight at 1.4 s, so closing the layer has to credit the 25 at once. The 4 s that
    // follow show that no late arrival adds them again.
    step(1.4f);
    layer->removeFromParent();
    EXPECT_EQ(coins(), before + 25);
    step(4.0f);
    EXPECT_EQ(coins(), before + 25);
}

}  // namespace
