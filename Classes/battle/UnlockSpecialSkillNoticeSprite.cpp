#include "battle/UnlockSpecialSkillNoticeSprite.h"

#include "engine/core/CreateHelper.h"

UnlockSpecialSkillNoticeSprite* UnlockSpecialSkillNoticeSprite::create(int cardType) {
    return engine::createWith<UnlockSpecialSkillNoticeSprite>(
        [&](UnlockSpecialSkillNoticeSprite& sprite) { return sprite.init(cardType); });
}

bool UnlockSpecialSkillNoticeSprite::init(int cardType) {
    if (!UnlockNoticeSprite::init()) return false;
    engine::Sprite* card = cardType == 1 ? engine::Sprite::createWithSpriteFrameName("zadan.png") : nullptr;
    if (card != nullptr) card->setScale(0.65f);
    addIconAndTitle(card, 183);
    return true;
}
