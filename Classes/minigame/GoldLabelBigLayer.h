#pragma once

#include "minigame/GoldLabelLayer.h"

// A GoldLabelLayer in the large digits ("BigNum_%d.png", at full size).
class GoldLabelBigLayer : public GoldLabelLayer {
public:
    static GoldLabelBigLayer* create(int number);

    bool initWithNumber(int number);

protected:
    friend class engine::CreateAccess;
    GoldLabelBigLayer() = default;
};
