#pragma once

#include "progress/SpecialSkillInfo.h"

class BattleHud;
class GameScene;
class SpecialSkillButton;

// The air strike from the battle's side: the skill cards in store, the plane's launch with the
// card's multiplier, the cards that drop and fly to the button, and the guide's cover over the
// button while a card waits. Arming, the launching touch and the rest after it are the button's
// (SpecialSkillButton); the plane itself (AirPlane) catches the zombies.
class BattleAirStrike {
public:
    // Seconds the air-strike button rests after a launch.
    static constexpr float kCoolDownSeconds = 7.0f;
    // The pseudo weapon cost of the strike's double weapon.
    static constexpr unsigned kStrikeWeaponCost = 500;

    BattleAirStrike(GameScene& battle, BattleHud& hud);

    // Per frame: whether the button may be pressed, and the guide's cover over it while a card
    // waits and no shot can be paid.
    void step(float dt);
    // The special-skill button's press, arming and launch (the button's own; nothing without it).
    void click();
    void prepare(int source);
    // Launches an armed strike (the touch on the field that launched it fires nothing); false when
    // none was armed.
    bool launchIfArmed();
    void start();
    // The first stored card's plane, with the current multiplier when the card says so.
    void playFromCard();
    void playDirect(int cardType);
    // Stores an air-strike card and flies its picture to the special-skill button.
    void dropCard(int cardType);

    bool isArmed() const;
    void setArmed(bool armed);
    // Seconds left of the button's rest (0 when ready).
    float getCoolDown() const;

private:
    SpecialSkillButton* button() const;
    void launchPlane(const SpecialSkillInfo& card);

    GameScene& battle_;
    BattleHud& hud_;
};
