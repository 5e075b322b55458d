#pragma once

#include "battle/UnlockNoticeSprite.h"

// The unlock notice of a new skill card type.
class UnlockSpecialSkillNoticeSprite : public UnlockNoticeSprite {
public:
    static UnlockSpecialSkillNoticeSprite* create(int cardType);
    bool init(int cardType);

    UnlockSpecialSkillNoticeSprite() = default;

private:
    using UnlockNoticeSprite::init;
};
