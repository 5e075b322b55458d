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
    // Placed by its centre, as the button it flies to.
    const engine::Size size = plate->getContentSize();
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    plate->setPosition(size.width / 2.0f, size.height / 2.0f);
    card->setPosition(size.width / 2.0f, size.height / 2.0f);
    return true;
}
