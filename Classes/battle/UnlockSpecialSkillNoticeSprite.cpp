/*
 * Builds a skill card notice with title string 183. Only card type 1 has a picture; for other
 * types a null card goes to addIconAndTitle, which shows the title alone.
 */
#include "battle/UnlockSpecialSkillNoticeSprite.h"

UnlockSpecialSkillNoticeSprite* UnlockSpecialSkillNoticeSprite::create(int cardType) {
    return engine::createObject<UnlockSpecialSkillNoticeSprite>(cardType);
}

bool UnlockSpecialSkillNoticeSprite::init(int cardType) {
    if (!UnlockNoticeSprite::init()) return false;
    engine::Sprite* card = cardType == 1 ? engine::Sprite::createWithSpriteFrameName("zadan.png") : nullptr;
    if (card != nullptr) card->setScale(0.65f);
    addIconAndTitle(card, 183);
    return true;
}
