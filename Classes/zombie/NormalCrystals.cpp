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

bool NormalCrystals::init(Vec2 from, Vec2 to, int value, int count, GameLayerBase* owner, int z,
                          bool showText, float textScale, bool pay) {
    return NormalCoins::init(from, to, value, count, owner, z, showText, textScale, pay);
}

void NormalCrystals::callfunc_CreatedCoins() {
    createSprites();
}

void NormalCrystals::callfunc_DeleteCoin(Node* node, void*) {
    landOne(node);
}

const char* NormalCrystals::spritePicture() const {
    return "UIElement/UIpng/Crystals.png";
}
