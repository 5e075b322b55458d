#include "battle/GameSceneEdgeMsgBox.h"

#include <cstdio>

#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "ui/UiKit.h"

GameSceneEdgeMsgBox* GameSceneEdgeMsgBox::create(GameScene* scene) {
    return engine::createWith<GameSceneEdgeMsgBox>([&](GameSceneEdgeMsgBox& box) {
        box.isSceneBox = true;
        return box.init(scene);
    });
}

bool GameSceneEdgeMsgBox::loadTarget() {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const auto& scenes = GameConfigLoad::getInstance()->SenceInfoVec;
    const int code = static_cast<int>(storage->getGlobalCurPlayerSceneUnlockCode());
    if (code <= 0 || scenes.empty()) return false;
    // The code is a zero-based index, so with 5 scenes a stored 5 is saved back as 4 and this call
    // reports no target, leaving the fields unchanged.
    if (code >= static_cast<int>(scenes.size())) {
        storage->setGlobalCurPlayerSceneUnlockCode(static_cast<unsigned>(scenes.size()) - 1);
        return false;
    }
    const SenceInfo& next = scenes[code];
    sceneCode = static_cast<unsigned>(code);
    crystalsNeeded = next.crystalPrice;
    levelNeeded = next.levelNeeded;
    maniNeeded = next.maniNeeded;
    sceneName = next.name;
    targetMani = next.maniNeeded;
    return true;
}

bool GameSceneEdgeMsgBox::finished() const {
    return GameStorageManager::getInstance()->isAllScenesUnlocked();
}

bool GameSceneEdgeMsgBox::meetsNeeds() const {
    GameStorageManager* storage = GameStorageManager::getInstance();
    // Both needs must hold; the crystal price is not checked here.
    return static_cast<int>(storage->getGlobalCurPlayerLevel()) >= levelNeeded &&
           static_cast<int>(storage->getGlobalCurPlayerSceneUnlockWeaponMani()) >= maniNeeded;
}

std::string GameSceneEdgeMsgBox::titleText() const {
    return sceneName;
}

engine::Node* GameSceneEdgeMsgBox::targetPicture() {
    char name[64];
    // Picture numbers start at 1, so code 2 loads SceneMenuIcon_3.png. Without a sprite the caller
    // still gets an empty node.
    std::snprintf(name, sizeof name, "UIElement/SceneImage/SceneMenuIcon_%u.png", sceneCode + 1);
    engine::Node* node = engine::Node::create();
    if (engine::Sprite* icon = UiKit::sprite(name, "GameSceneEdgeMsgBox")) {
        icon->setScale(0.35f);
        node->addChild(icon);
    }
    return node;
}

void GameSceneEdgeMsgBox::writeSnapshot() {
    GameWeaponEdgeMsgBox::writeSnapshot();
    // Appended after the base data, so a reader must take it last, as 32 bits.
    dataBuffer << static_cast<uint32_t>(
        GameStorageManager::getInstance()->getGlobalCurPlayerSceneUnlockCode());
}

void GameSceneEdgeMsgBox::clickBoxMenu() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    GameWeaponEdgeMsgBox::clickBoxMenu();
}
