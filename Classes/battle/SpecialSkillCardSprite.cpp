#include "battle/SpecialSkillCardSprite.h"

#include "engine/core/CreateHelper.h"
#include "engine/draw/Sprite.h"
#include "zombie/ZombieArt.h"

SpecialSkillCardSprite* SpecialSkillCardSprite::create(const char* picture, SkillCardType type) {
    return engine::createWith<SpecialSkillCardSprite>(
        [&](SpecialSkillCardSprite& card) { return card.init(picture, type); });
}

bool SpecialSkillCardSprite::init(const char* picture, SkillCardType type) {
    if (!GameLayerBase::init() || picture == nullptr) return false;
    type_ = type;
    engine::Sprite* plate = ZombieArt::frameSprite("SkillIconBlue.png");
    engine::Sprite* card = ZombieArt::frameSprite(picture);
    addChild(plate, 1);
    addChild(card, 2);
    // Centred on the layer's position, as the button it flies to.
    setContentSize(plate->getContentSize());
    return true;
}
