#include "battle/UnlockNormalSkillNoticeSprite.h"

#include "engine/core/CreateHelper.h"

UnlockNormalSkillNoticeSprite* UnlockNormalSkillNoticeSprite::create(int spellType) {
    return engine::createWith<UnlockNormalSkillNoticeSprite>(
        [&](UnlockNormalSkillNoticeSprite& sprite) { return sprite.init(spellType); });
}

bool UnlockNormalSkillNoticeSprite::init(int) {
    if (!UnlockNoticeSprite::init()) return false;
    addIconAndTitle(engine::Sprite::createWithSpriteFrameName("LockScreen_Icon_Disable.png"), 182);
    return true;
}
