/*
 * Wraps the MainScene in a full-size layer, finds it again by tag 0 and passes the first entry on
 * to it.
 */
#include "screens/MainLayer.h"

#include "app/FitScene.h"
#include "screens/MainScene.h"

bool MainLayer::init() {
    if (!GameLayerBase::init()) return false;
    setContentSize(FitScene::instance()->getDesginSize());
    MainScene* scene = MainScene::create();
    if (!scene) return false;
    addChild(scene, 1, 0);
    return true;
}

void MainLayer::onEnter() {
    // Touch and modality are switched on before the base class enters, and onExit() takes both
    // back before the base class leaves.
    setTouchEnabled(true);
    setModal(true);
    GameLayerBase::onEnter();
}

void MainLayer::onExit() {
    setModal(false);
    setTouchEnabled(false);
    GameLayerBase::onExit();
}

void MainLayer::realInit(bool fromBattle) {
    fromBattle_ = fromBattle;
    if (MainScene* scene = getMainScene()) scene->realInit();
}

MainScene* MainLayer::getMainScene() const {
    return dynamic_cast<MainScene*>(getChildByTag(0));
}
