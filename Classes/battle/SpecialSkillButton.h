#pragma once

#include "app/GameLayerBase.h"
#include "zombie/ZombieEnums.h"

namespace engine {
class LabelBMFont;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine
class GameScene;

// Where an armed special skill comes from: a card in store (spent at the launch) or a free one.
enum SpecialSkillFromType : int { SpecialSkillFromType_Card = 0, SpecialSkillFromType_Direct = 1 };

// The air-strike button: the card picture on a round plate, blue with the number of cards in
// store, red when none is left (the button stays, so the player sees where the next card goes).
// Pressed with a card, it arms the strike: the double weapon stands on the plant until the next
// touch on the field launches the plane (skillStart), then the button rests for its cool-down under
// a radial shade. Its automation name is "battle.airstrike". The plane and the cards belong to
// BattleAirStrike.
class SpecialSkillButton : public GameLayerBase {
public:
    enum ChildTag { kTagBlueIcon = 0, kTagRedIcon = 1, kTagMenu = 3, kTagCount = 5, kTagCoolDown = 100 };

    static SpecialSkillButton* create(const char* picture, SkillCardType type, GameScene* battle,
                                      float coolDown);
    using GameLayerBase::init;
    bool init(const char* picture, SkillCardType type, GameScene* battle, float coolDown);

    // The press: notice 173 while a sunflower reward runs, else ends the first-card guide and arms
    // the strike when a card is in store and the button is free.
    void skillClickCallBack();
    // Arms the strike: the double weapon (cost 500) and, from a card, the card's multiplier.
    void skillprepare(SpecialSkillFromType source);
    // Launches the armed strike: back to the chosen weapon and multiplier, the cool-down starts and
    // the plane flies (from a card or free).
    void skillStart();
    // Launches the strike when it is armed (the touch on the field); false when none was armed.
    bool startIfArmed();

    // Cards in store, as shown.
    unsigned getSkillCount() const { return cards_; }
    // The icon pair and the count for the cards in store now.
    void changeMenuIconStatus();
    // The card picture swells and shrinks to draw the eye (a card waits and no shot can be paid).
    void SpecialSkillIconScale();
    void StopSpecialSkillIconScale();
    bool isIconScaling() const { return iconScaling_; }

    // Per frame: the cool-down and the display values (balance, card count).
    void update(float dt) override;
    void reload() override;

    void setPressable(bool pressable);
    bool isArmed() const { return skillArmed_; }
    void setArmed(bool armed) { skillArmed_ = armed; }
    SkillCardType getCardType() const { return type_; }
    // The rest after a launch, and what is left of it (0 when ready).
    float getCoolDown() const { return coolDown_; }
    float getCoolDownLeft() const { return coolDownLeft_; }
    engine::ProgressTimer* getCoolDownTimer() const { return coolDownTimer_; }

private:
    void showArmedPictures();
    void removeArmedPictures();
    void coolDownEnded();

    GameScene* battle_ = nullptr;
    SkillCardType type_ = SkillCardType_AirStrike;
    bool skillArmed_ = false;
    SpecialSkillFromType source_ = SpecialSkillFromType_Card;
    int weaponBefore_ = 0;
    unsigned maniBefore_ = 1;
    float coolDown_ = 0;
    float coolDownLeft_ = 0;
    unsigned cards_ = 0;
    bool drawn_ = false;
    bool iconScaling_ = false;
    engine::Sprite* blue_ = nullptr;
    engine::Sprite* red_ = nullptr;
    engine::MenuItemSprite* item_ = nullptr;
    engine::LabelBMFont* count_ = nullptr;
    engine::ProgressTimer* coolDownTimer_ = nullptr;
};
