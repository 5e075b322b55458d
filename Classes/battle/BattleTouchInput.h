#pragma once

#include "battle/BattleHud.h"
#include "engine/core/Types.h"

class GameScene;

// What a finger on the battle does. Going down it aims the plant, warns when the balance does not
// cover a shot, picks the lock spell's target and launches an armed air strike; lifting it fires
// the weapon, unless it began on the head-up display's buttons, under the newcomer guide's cover,
// or launched the strike, or the battle stands still.
class BattleTouchInput {
public:
    BattleTouchInput(GameScene& battle, BattleHud& hud);

    // A touch going down at `p` (battle coordinates) and lifting.
    void began(const engine::Vec2& p);
    void ended();
    // Fires the weapon as a lifted finger does (paid, counted); false when the shot was refused.
    bool fireWeapon();
    // True once when the touch of a weapon button's press began on the plant itself (the button
    // then changes nothing: the finger was aiming).
    bool takeWeaponTouch();

private:
    void selectTarget(const engine::Vec2& p);

    GameScene& battle_;
    BattleHud& hud_;
    // The head-up-display elements the current touch began on.
    BattleHud::Touched uiTouched;
    bool swallowLaunchTouch = false;
};
