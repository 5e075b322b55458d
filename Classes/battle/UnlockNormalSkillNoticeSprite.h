#pragma once

#include "battle/UnlockNoticeSprite.h"

// The unlock notice of a new normal-skill spell type.
class UnlockNormalSkillNoticeSprite : public UnlockNoticeSprite {
public:
    static UnlockNormalSkillNoticeSprite* create(int spellType);
    bool init(int spellType);

    UnlockNormalSkillNoticeSprite() = default;

private:
    using UnlockNoticeSprite::init;
};
