#include "battle/EdgeMsgBoxManager.h"

#include "engine/core/CreateHelper.h"

#include "battle/GameScene.h"
#include "battle/GameWeaponEdgeMsgBox.h"
#include "progress/GameStorageManager.h"

namespace {
thread_local EdgeMsgBoxManager* liveManager = nullptr;
}

EdgeMsgBoxManager* EdgeMsgBoxManager::create(GameScene* scene) {
    return engine::createWith<EdgeMsgBoxManager>(
        [&](EdgeMsgBoxManager& manager) { return manager.init(scene); });
}

EdgeMsgBoxManager* EdgeMsgBoxManager::getInstance() {
    return liveManager;
}

bool EdgeMsgBoxManager::init(GameScene* battle) {
    if (!GameLayerBase::init()) return false;
    scene = battle;
    liveManager = this;
    return true;
}

EdgeMsgBoxManager::~EdgeMsgBoxManager() {
    // Only the registered manager clears the pointer, so an older one destroyed late does not wipe
    // out its successor.
    if (liveManager == this) liveManager = nullptr;
}

void EdgeMsgBoxManager::forget(GameWeaponEdgeMsgBox* box) {
    if (box == weaponBox) {
        weaponBox = nullptr;
        // The battle keeps its own pointer to the box, which has to be cleared along with this
        // one.
        if (scene) scene->setWeaponEdgeMsgBox(nullptr);
    }
    if (box == sceneBox) {
        sceneBox = nullptr;
        if (scene) scene->setSceneEdgeMsgBox(nullptr);
    }
    if ((current == kWeaponBox && box == weaponBox) || (current == kSceneBox && box == sceneBox))
        current = kNone;
}

void EdgeMsgBoxManager::update(float dt) {
    GameStorageManager* storage = GameStorageManager::getInstance();
    // Cleared first so that the buffer holds this update's values alone. A box that is not set
    // counts as not wanting to show.
    dataBuffer.clear();
    dataBuffer << static_cast<uint32_t>(storage->getGlobalCurPlayerCrystals());
    dataBuffer << static_cast<uint32_t>(storage->getGlobalCurPlayerLevel());
    dataBuffer << static_cast<uint32_t>(storage->getGlobalCurPlayerSceneUnlockWeaponMani());
    dataBuffer << static_cast<uint32_t>(storage->getGlobalCurPlayerSceneUnlockCode());
    dataBuffer << static_cast<uint8_t>(weaponBox && weaponBox->wantsToShow());
    dataBuffer << static_cast<uint8_t>(sceneBox && sceneBox->wantsToShow());
    dataBuffer << static_cast<uint8_t>(showing);
    GameLayerBase::update(dt);
}

void EdgeMsgBoxManager::hide(GameWeaponEdgeMsgBox* box) {
    // A box already on its way out is left alone, so repeated reloads do not start its leaving
    // again.
    if (box != nullptr && !box->isDisappearing()) box->boxDisappear();
}

void EdgeMsgBoxManager::reload() {
    using Box = GameWeaponEdgeMsgBox;
    const bool weaponWants = weaponBox && weaponBox->wantsToShow();
    const bool sceneWants = sceneBox && sceneBox->wantsToShow();
    if (!showing) {
        Box* pick = nullptr;
        // If the weapon box wants to show in state A and the scene box in state B, the first test
        // fails and the scene box is picked; in equal states the weapon box wins.
        if (weaponWants && weaponBox->getState() == Box::kStateB)
            pick = weaponBox;
        else if (sceneWants && sceneBox->getState() == Box::kStateB)
            pick = sceneBox;
        else if (weaponWants)
            pick = weaponBox;
        else if (sceneWants)
            pick = sceneBox;
        if (pick != nullptr) {
            current = pick == weaponBox ? kWeaponBox : kSceneBox;
            pick->boxAppear();
        }
        return;
    }
    Box* shown = current == kWeaponBox ? weaponBox : current == kSceneBox ? sceneBox : nullptr;
    if (shown == nullptr) return;
    // A scene box in state A yields to any weapon box that wants to show, one in state B only to a
    // weapon box also in state B. The replacement is not shown here: it is picked by a later
    // reload, once showing is false.
    if (current == kSceneBox && weaponWants &&
        (shown->getState() == Box::kStateA || weaponBox->getState() == Box::kStateB))
        hide(shown);
    else if (current == kWeaponBox && sceneWants && shown->getState() == Box::kStateA &&
             sceneBox->getState() == Box::kStateB)
        hide(shown);
    else if (shown->getState() == Box::kStateB && !shown->meetsNeeds())
        hide(shown);
}

void EdgeMsgBoxManager::weaponWindowClosed() {
    if (scene == nullptr) return;
    scene->resumeGameScene();
    scene->refreshCurrentWeapon();
}

void EdgeMsgBoxManager::sceneWindowClosed() {
    if (scene != nullptr) scene->resumeGameScene();
}
