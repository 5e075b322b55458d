#pragma once

#include "zombie/NormalCoins.h"

// The crystal form of a layer reward: crystal sprites that credit the stored crystals.
class NormalCrystals : public NormalCoins {
public:
    static NormalCrystals* create(engine::Vec2 start, engine::Vec2 end, int amount, int pieces,
                                  GameLayerBase* layer, int zOrder, bool showText, float textScale,
                                  bool credit);

protected:
    friend class engine::CreateAccess;
    NormalCrystals();
    const char* spritePicture() const override;
};
