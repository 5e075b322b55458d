#pragma once

#include "engine/draw/Sprite.h"

// The card values of the scale game: 1 to 6 are small, 7 is the draw, 8 to 13 are big.
enum POKER_TYPE {
    POKER_TYPE_1 = 1,
    POKER_TYPE_2,
    POKER_TYPE_3,
    POKER_TYPE_4,
    POKER_TYPE_5,
    POKER_TYPE_6,
    POKER_TYPE_7,
    POKER_TYPE_8,
    POKER_TYPE_9,
    POKER_TYPE_10,
    POKER_TYPE_11,
    POKER_TYPE_12,
    POKER_TYPE_13,
};

// One card of the scale game: the card back "pokerback.png" with the zombie of its value at the
// centre and the corner index "poker%d.png" at the upper left and, turned over, at the lower right.
class PokerSprite : public engine::Sprite {
public:
    // Null for a value outside 1 to 13 or without the card back.
    static PokerSprite* create(int type);

    bool initWithType(int type);
    int getPokerType() const { return type_; }
    // The zombie picture drawn on a card of `type` (1 to 13).
    static const char* bodyFrame(int type);

protected:
    friend class engine::CreateAccess;
    PokerSprite() = default;

private:
    int type_ = 0;
};
