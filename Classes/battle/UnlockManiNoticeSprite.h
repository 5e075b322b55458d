#pragma once

#include "battle/UnlockNoticeSprite.h"

// The unlock notice of a new multiplier value.
class UnlockManiNoticeSprite : public UnlockNoticeSprite {
public:
    static UnlockManiNoticeSprite* create(unsigned mani);
    bool init(unsigned mani);

    UnlockManiNoticeSprite() = default;

private:
    using UnlockNoticeSprite::init;
};
