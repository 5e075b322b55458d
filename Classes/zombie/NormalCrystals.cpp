/*
 * Turns the layer reward into crystals by changing two things, the sprite picture and the flag
 * creditRecord() reads to choose the stored balance; flight, landing and single payment come from
 * the base classes.
 */
#include "zombie/NormalCrystals.h"

using namespace engine;

NormalCrystals::NormalCrystals() {
    crystals_ = true;
}

NormalCrystals* NormalCrystals::create(Vec2 start, Vec2 end, int amount, int pieces, GameLayerBase* layer,
                                       int zOrder, bool showText, float textScale, bool credit) {
    auto* drop = new NormalCrystals();
    if (drop->init(start, end, amount, pieces, layer, zOrder, showText, textScale, credit)) {
        drop->autorelease();
        return drop;
    }
    drop->release();
    return nullptr;
}

const char* NormalCrystals::spritePicture() const {
    return "UIElement/UIpng/Crystals.png";
}
