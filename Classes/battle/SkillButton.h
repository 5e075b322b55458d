#pragma once

#include <string>

#include "app/GameLayerBase.h"
#include "battle/CrystalSpell.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine
class GameScene;

// One of the four normal skills on the skill bar: pressed, it starts its spell for the spell's
// duration, then cools down; the remaining cool-down goes to the save file every frame (whole
// seconds), so a battle left early resumes it in the next one. Free of charge. Its automation name
// is "battle.skill.N" (N = the spell type, 1 lock target, 2 auto shoot, 3 fast shoot, 4 lock screen).
class SkillButton : public GameLayerBase {
public:
    enum class Phase { Ready, Running, CoolingDown };

    static SkillButton* createSkillButton(float coolDown, const char* stencil, const char* normal,
                                          const char* pressed, GameScene* battle, CrystalSpellType type);
    using GameLayerBase::init;
    bool init(float coolDown, const char* stencil, const char* normal, const char* pressed, GameScene* battle,
              CrystalSpellType type);

    void skillClickCallBack();
    void skillCoolDownCallBack();
    // Continues a cool-down stored by an earlier battle: `remaining` seconds until ready.
    void skillcontinue(float remaining);
    // Ready at once (the no-cool-down reward).
    void resetSkill();
    void setNoCDTime();
    void update(float dt) override;
    void setEnabled(bool enabled);

    Phase getPhase() const { return phase; }
    const char* getPhaseName() const;
    CrystalSpellType getType() const { return type; }
    float getRemainingCoolDown() const { return remainingCoolDown; }
    float getCurrentCoolDown() const { return currentCoolDown; }
    // Seconds until the button can be pressed again (0 when ready).
    float getTimeUntilReady() const;
    bool isButtonEnabled() const;

private:
    void startCoolDownDisplay(float seconds, float fromPercent);
    void storeRemaining();

    GameScene* battle = nullptr;
    CrystalSpellType type = CrystalSpellType::LockTarget;
    engine::MenuItemSprite* item = nullptr;
    engine::ProgressTimer* coolDownTimer = nullptr;
    engine::ProgressTimer* durationBar = nullptr;
    engine::Sprite* countDownSprite = nullptr;
    float baseCoolDown = 0;
    float currentCoolDown = 0;
    float remainingCoolDown = -1;  // counted down from a press; negative once spent
    Phase phase = Phase::Ready;
    float phaseLeft = 0;
    float phaseLength = 0;
    float coolDownFrom = 100;
};
