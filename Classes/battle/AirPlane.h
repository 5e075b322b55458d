#pragma once

#include "app/GameLayerBase.h"
#include "engine/core/Types.h"
#include "progress/SpecialSkillInfo.h"

namespace engine {
class Sprite;
}
class GameScene;

// The air strike: a plane that flies one turn of an ellipse over the battlefield and out to the
// left, dropping a bomb every half second while it is over the screen. Each bomb's blast tests every
// zombie under it on its own with the air strike's odds; caught ones pay with the card's multiplier.
// Big bosses that survive are marked once and take the wound bonuses. While it flies the battle's
// air-strike flag is on (no zombie is born, the queue clock stands); at the end the strike's reward
// shows in a reward box.
class AirPlane : public GameLayerBase {
public:
    static constexpr float kBombEvery = 0.5f;
    static constexpr int kPlaneZOrder = 2010;

    static AirPlane* createAirPlane(const char* picture, GameScene* battle, const SpecialSkillInfo& card);
    using GameLayerBase::init;
    bool init(const char* picture, GameScene* battle, const SpecialSkillInfo& card);

    // One turn of the ellipse in `seconds`, then out to the left in 2 s, then the end.
    void flyLine(float seconds, unsigned sound);
    void ThrowBowb();
    void update(float dt) override;

    engine::Sprite* getAirPlaenSprite() const { return plane; }
    GameScene* getpGameSence() const { return battle; }
    float getThrowBwobDelay() const { return sinceBomb; }
    unsigned getPayoutMani() const { return payoutMani; }
    int getBombsThrown() const { return bombsThrown; }
    // Tests every zombie in the blast rectangle centred on `at` (also used by tests).
    void blast(const engine::Vec2& at);

private:
    void finish();

    engine::Sprite* plane = nullptr;
    GameScene* battle = nullptr;
    SpecialSkillInfo card;
    unsigned payoutMani = 1;
    float sinceBomb = 0;
    unsigned engineSound = 0;
    int bombsThrown = 0;
    engine::Size design;
};
