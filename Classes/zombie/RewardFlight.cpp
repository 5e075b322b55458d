#include "zombie/RewardFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/MTRand.h"
#include "engine/core/Actions.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieArt.h"

using namespace engine;

RewardFlight::RewardFlight() = default;

RewardFlight::~RewardFlight() {
    std::erase(liveFlights(), this);
}

std::vector<RewardFlight*>& RewardFlight::liveFlights() {
    // Never destroyed: a flight may be released after static destruction began.
    static engine::ScopedSlot<std::vector<RewardFlight*>*> flights;
    return flights.instance([] { return new std::vector<RewardFlight*>(); });
}

void RewardFlight::settleDropsInFlight() {
    // Walks a copy, so a change to the list while a flight settles does not invalidate the loop.
    for (RewardFlight* flight : std::vector<RewardFlight*>(liveFlights())) flight->settleInFlight();
}

unsigned RewardFlight::addClamped(unsigned a, unsigned b) {
    // Compares before adding, since an unsigned sum wraps: with a 5 below the maximum and b 10,
    // the result is the maximum instead of 4.
    return b > std::numeric_limits<unsigned>::max() - a ? std::numeric_limits<unsigned>::max() : a + b;
}

void RewardFlight::takeOff(Node* layer) {
    layer->addChild(this);
    liveFlights().push_back(this);
}

void RewardFlight::popSprites(Node* layer, Vec2 around, const char* picture, float finalScale, int zOrder,
                              int tag) {
    for (unsigned i = 0; i < pieces; ++i) {
        RefPtr<Sprite> sprite(ZombieArt::pictureSprite(picture));
        sprite->setScale(0);
        const float dx = frand(-30.0f, 30.0f);
        const float dy = frand(-30.0f, 30.0f);
        sprite->setPosition(Vec2(around.x + dx, around.y + dy));
        layer->addChild(sprite.get(), zOrder, tag);
        auto* bounce =
            Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, Vec2(0, 100))),
                             EaseSineIn::create(MoveBy::create(0.5f, Vec2(0, -100))),
                             MoveBy::create(0.1f, Vec2(0, 20)), MoveBy::create(0.1f, Vec2(0, -20)),
                             MoveBy::create(0.05f, Vec2(0, 10)), MoveBy::create(0.05f, Vec2(0, -10)));
        sprite->runAction(Spawn::create(bounce, ScaleTo::create(1.0f, finalScale)));
        sprites.push_back(sprite);
    }
}

void RewardFlight::flySprites(Vec2 target, float finalScale, bool withEffect) {
    RefPtr<RewardFlight> self(this);
    for (unsigned k = 0; k < sprites.size(); ++k) {
        Sprite* sprite = sprites[k].get();
        const Vec2 from = sprite->getPosition();  // the bounce ends where it began
        BezierConfig curve;
        curve.endPosition = target;
        curve.controlPoint_1 = Vec2(from.x, from.y + frand(30.0f, 60.0f));
        curve.controlPoint_2 = Vec2(target.x, from.y + frand(30.0f, 60.0f));
        // Only the horizontal distance counts: 1024 units take 0.5 + 0.7 = 1.2 s.
        const float duration = std::fabs(from.x - target.x) / 2048.0f + 0.7f;
        // The bounce lasts 1.3 s and the first delay is 1.355 s, so the two moves do not overlap.
        auto* delay = DelayTime::create(flightDelay(k));
        auto* flight = EaseSineIn::create(BezierTo::create(duration, curve));
        auto* vanish = Spawn::create(FadeOut::create(0.2f), ScaleTo::create(0.2f, finalScale * 2.0f));
        // The captured reference keeps the flight alive until its sprites land or stopSprites()
        // drops their actions.
        auto* land = CallFunc::create([self, sprite] { self->callfunc_DeleteCoin(sprite, nullptr); });
        if (withEffect) {
            sprite->runAction(Sequence::create(delay, flight, vanish,
                                               CallFunc::create([self] { self->landingEffect(); }), land));
        } else {
            sprite->runAction(Sequence::create(delay, flight, vanish, land));
        }
    }
}

void RewardFlight::landOne(Node* node) {
    RefPtr<RewardFlight> self(this);
    auto it = std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s.get() == node; });
    // A sprite that already landed is ignored, so it cannot be counted twice.
    if (it == sprites.end()) return;
    // Keeps the sprite alive between leaving the vector and leaving its parent.
    RefPtr<Sprite> keep = *it;
    sprites.erase(it);
    keep->removeFromParent();
    if (pieces > 0) --pieces;
    if (pieces == 0 && !landed_) {
        landed_ = true;
        // Pays before leaving the layer, so the cleanup that follows finds the amount already
        // credited.
        flockLanded();
        removeFromParent();
    }
}

void RewardFlight::stopSprites() {
    for (auto& sprite : sprites) sprite->stopAllActions();
}

void RewardFlight::creditRecord(unsigned amount) {
    if (credited_) return;
    credited_ = true;
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (crystals_)
        storage->setGlobalCurPlayerCrystals(addClamped(storage->getGlobalCurPlayerCrystals(), amount));
    else
        storage->setGlobalCurPlayerCoins(addClamped(storage->getGloabalCurPlayerCoins(), amount));
}
