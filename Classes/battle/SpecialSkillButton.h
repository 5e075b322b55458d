#pragma once

#include <functional>

#include "app/GameLayerBase.h"
#include "zombie/ZombieEnums.h"

namespace engine {
class LabelBMFont;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class GameScene;

// The air-strike button: the card picture on a round plate, blue with the number of cards in
// store, red when none is left (the button stays, so the player sees where the next card goes).
// Its automation name is "battle.airstrike". Arming and the launch belong to BattleAirStrike.
class SpecialSkillButton : public GameLayerBase {
public:
    enum ChildTag { kTagBlueIcon = 0, kTagRedIcon = 1, kTagMenu = 3, kTagCount = 5 };

    static SpecialSkillButton* create(const char* picture, SkillCardType type, GameScene* battle,
                                      float coolDown, std::function<void()> onClick);
    using GameLayerBase::init;
    bool init(const char* picture, SkillCardType type, GameScene* battle, float coolDown,
              std::function<void()> onClick);

    // Shows the icon pair and the count for `cards` in store; redraws only on a change.
    void changeMenuIconStatus(unsigned cards);
    unsigned getSkillCount() const { return cards_; }
    void setPressable(bool pressable);
    SkillCardType getCardType() const { return type_; }
    float getCoolDown() const { return coolDown_; }

private:
    GameScene* battle_ = nullptr;
    SkillCardType type_ = SkillCardType_AirStrike;
    float coolDown_ = 0;
    unsigned cards_ = 0;
    bool drawn_ = false;
    engine::Sprite* blue_ = nullptr;
    engine::Sprite* red_ = nullptr;
    engine::MenuItemSprite* item_ = nullptr;
    engine::LabelBMFont* count_ = nullptr;
};
