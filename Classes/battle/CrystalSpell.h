#pragma once

#include "engine/core/Node.h"

namespace engine {
class Sprite;
}
class GameScene;

// The four normal skills (the crystal amounts of their table are not spent by them).
enum class CrystalSpellType : int { LockTarget = 1, AutoShoot = 2, FastShoot = 3, LockScreen = 4 };

// A running normal skill on the battle (tag 53 + type): switches the battle's spell flag on for the
// spell's duration and off again. Lock target aims and fires at the chosen zombie, auto shoot fires
// at the weapon's automatic interval, fast shoot and lock screen act through their flags (the
// weapon triples its shot, the waves and movement stand still); lock screen frosts every zombie.
class CrystalSpell : public engine::Node {
public:
    static constexpr int kFrozenTag = 10000;
    static constexpr int kAimZOrder = 2005;

    static CrystalSpell* createCrystalSpellWithType(GameScene* battle, CrystalSpellType type);
    bool init(GameScene* battle, CrystalSpellType type);
    // The type's duration from the battle's spell rows (0 when none).
    static float durationOf(const GameScene* battle, CrystalSpellType type);
    // The automatic shot interval of the current plant (0 without a row).
    static float shotIntervalOf(const GameScene* battle);

    void updatecrySpell(float dt);
    void update(float dt) override { updatecrySpell(dt); }

    CrystalSpellType getType() const { return type; }
    float getRemaining() const { return remaining; }
    // Ends the spell now (the battle leaving); the flags go off and the frost and aim go.
    void finish();

private:
    void switchFlag(bool on);
    GameScene* battle = nullptr;
    CrystalSpellType type = CrystalSpellType::LockTarget;
    float remaining = 0;
    float elapsed = 0;
    float sinceShot = 0;
    engine::Sprite* aim = nullptr;
    bool finished = false;
};
