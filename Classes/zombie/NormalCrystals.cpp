#include "zombie/NormalCrystals.h"

#include "engine/core/CreateHelper.h"

using namespace engine;

NormalCrystals::NormalCrystals() {
    crystals_ = true;
}

NormalCrystals* NormalCrystals::create(Vec2 start, Vec2 end, int amount, int pieces, GameLayerBase* layer,
                                       int zOrder, bool showText, float textScale, bool credit) {
    return engine::createWith<NormalCrystals>([&](NormalCrystals& drop) {
        return drop.init(start, end, amount, pieces, layer, zOrder, showText, textScale, credit);
    });
}

const char* NormalCrystals::spritePicture() const {
    return "UIElement/UIpng/Crystals.png";
}
