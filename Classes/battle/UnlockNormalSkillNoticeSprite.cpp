/*
 * Builds a notice with one fixed lock-screen icon and title string 182; init does not read the
 * spell type it receives.
 */
#include "battle/UnlockNormalSkillNoticeSprite.h"

UnlockNormalSkillNoticeSprite* UnlockNormalSkillNoticeSprite::create(int spellType) {
    return engine::createObject<UnlockNormalSkillNoticeSprite>(spellType);
}

bool UnlockNormalSkillNoticeSprite::init(int) {
    if (!UnlockNoticeSprite::init()) return false;
    addIconAndTitle(engine::Sprite::createWithSpriteFrameName("LockScreen_Icon_Disable.png"), 182);
    return true;
}
