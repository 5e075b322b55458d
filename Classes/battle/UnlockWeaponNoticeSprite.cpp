#include "battle/UnlockWeaponNoticeSprite.h"

#include "engine/core/CreateHelper.h"

UnlockWeaponNoticeSprite* UnlockWeaponNoticeSprite::create(int plantType) {
    return engine::createWith<UnlockWeaponNoticeSprite>(
        [&](UnlockWeaponNoticeSprite& sprite) { return sprite.init(plantType); });
}

bool UnlockWeaponNoticeSprite::init(int plantType) {
    if (!UnlockNoticeSprite::init()) return false;
    static const char* const kWaiting[] = {"dasuan_wait1.png", "caomei_wait1.png", "xrz_wait1.png",
                                           "luobo_wait1.png",  "xigua_wait1.png",  "wandou_wait1.png"};
    // Types count from 1 and the table from 0, so type 3 takes entry 2, "xrz_wait1.png". Types
    // outside 1 to 6 get no picture.
    engine::Sprite* plant = plantType >= 1 && plantType <= 6
                                ? engine::Sprite::createWithSpriteFrameName(kWaiting[plantType - 1])
                                : nullptr;
    if (plant != nullptr) plant->setScale(0.65f);
    addIconAndTitle(plant, 184);
    return true;
}
