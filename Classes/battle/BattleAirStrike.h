#pragma once

#include "progress/SpecialSkillInfo.h"

class BattleHud;
class GameScene;

// The air strike from the player's side: the skill cards in store, arming the strike with the
// special-skill button (the double weapon stands in until the next touch on the field), the launch
// of the plane, the button's rest after it and the cards that drop. The plane itself (AirPlane)
// catches the zombies; this decides when it flies and with which multiplier.
class BattleAirStrike {
public:
    // Seconds the air-strike button rests after a launch.
    static constexpr float kCoolDownSeconds = 7.0f;
    // The pseudo weapon cost of the strike's double weapon.
    static constexpr unsigned kStrikeWeaponCost = 500;

    BattleAirStrike(GameScene& battle, BattleHud& hud);

    // Per frame: the button's rest and its state (card count, pressable, the guide's cover).
    void step(float dt);
    // The special-skill button: arms the strike when a card is in store and the button is free.
    void click();
    // Arms the strike; `source` 0 spends a stored card, anything else launches a free one.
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

    bool isArmed() const { return armed_; }
    void setArmed(bool armed) { armed_ = armed; }
    float getCoolDown() const { return coolDown_; }

private:
    void launchPlane(const SpecialSkillInfo& card);
    void showArmedPictures();

    GameScene& battle_;
    BattleHud& hud_;
    bool armed_ = false;
    int source_ = 0;
    int weaponBefore_ = 0;
    unsigned maniBefore_ = 1;
    float coolDown_ = 0;
};
