#pragma once

#include "app/HexData.h"

// One stored air-strike card. The battle's skill code gives the words their meaning; the save file
// stores the four values in this order.
struct SpecialSkillInfo {
    HexData skillType{1};   // card type
    HexData skillValue{0};  // second value of the card
    HexData skillMani{1};   // payout multiplier
    HexData useCurMani{0};  // 1: pay with the multiplier in use when the card fires

    SpecialSkillInfo() = default;
    SpecialSkillInfo(unsigned type, unsigned value, unsigned mani, unsigned useCurrent) {
        skillType = type;
        skillValue = value;
        skillMani = mani;
        useCurMani = useCurrent;
    }
};
