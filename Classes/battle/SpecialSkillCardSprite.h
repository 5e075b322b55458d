#pragma once

#include "app/GameLayerBase.h"
#include "zombie/ZombieEnums.h"

// A skill card in flight: the card's picture on the blue plate of the skill buttons.
class SpecialSkillCardSprite : public GameLayerBase {
public:
    static SpecialSkillCardSprite* create(const char* picture, SkillCardType type);
    using GameLayerBase::init;
    bool init(const char* picture, SkillCardType type);

    SkillCardType getCardType() const { return type_; }

private:
    SkillCardType type_ = SkillCardType_AirStrike;
};
