#include "zombie/GameCrystals.h"

#include "effects/SoundManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/Sprite.h"
#include "zombie/ZombieArt.h"
#include "zombie/ZombieBattleHost.h"

using namespace engine;

GameCrystals::GameCrystals() {
    // Makes flockLanded book the amount as crystals and refresh the crystal counter instead of the
    // coin one.
    crystals_ = true;
}

GameCrystals* GameCrystals::create(Vec2 position, Size size, unsigned amount, CoinsSizeType sizeType,
                                   unsigned pieces, ZombieBattleHost* scene, SpecialCoinType specialType) {
    return engine::createWith<GameCrystals>([&](GameCrystals& drop) {
        return drop.init(position, size, amount, sizeType, pieces, scene, specialType);
    });
}

Node* GameCrystals::flockLayer() {
    return scene->getCrystalLayer();
}

Vec2 GameCrystals::flightTarget() {
    return scene->crystalTarget();
}

const char* GameCrystals::spritePicture() const {
    return "UIElement/UIpng/Crystals.png";
}

// Has no combined layout for SpecialCoinType_Double, but showJumpText still uses the stronger
// pulse for it: a small number goes from 0.8 to 1.248 in the second one.
void GameCrystals::callfunc_JumpText() {
    Node* number = ZombieArt::jumpNumber(static_cast<int>(amount), true);
    if (number == nullptr) return;
    const float s = sizeType == CoinsSizeType_Medium ? 0.9f : (sizeType == CoinsSizeType_Large ? 1.0f : 0.8f);
    showJumpText(number, s);
}

void GameCrystals::callfunc_PlayEffect() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_GetCrystal, false);
}
