#pragma once

#include "battle/UnlockNoticeSprite.h"

// The unlock notice of a new plant type.
class UnlockWeaponNoticeSprite : public UnlockNoticeSprite {
public:
    static UnlockWeaponNoticeSprite* create(int plantType);
    bool init(int plantType);

    UnlockWeaponNoticeSprite() = default;

private:
    using UnlockNoticeSprite::init;
};
