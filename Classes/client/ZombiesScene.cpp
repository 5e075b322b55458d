#include "client/ZombiesScene.h"

#include "app/FitScene.h"
#include "app/GameAssert.h"
#include "app/GameLayer.h"
#include "client/Client.h"
#include "client/PlistResInfoNode.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "screens/MainLayer.h"
#include "screens/MainScene.h"
#include "screens/MainWindow.h"

ZombiesScene* ZombiesScene::create(SceneTag tag) {
    return engine::createWith<ZombiesScene>([&](ZombiesScene& scene) { return scene.init(tag); });
}

bool ZombiesScene::init(SceneTag tag) {
    if (!engine::Scene::init()) return false;
    if (tag == SceneTagBattle && !GameLayer::hasBattleLayerFactory()) {
        engine::log(engine::LogLevel::Warn, "ZombiesScene",
                    "the battle is not built into this game yet; staying on the current scene");
        return false;
    }
    sceneTag_ = tag;
    setTag(tag);
    setContentSize(FitScene::instance()->getDesginSize());
    return true;
}

void ZombiesScene::onEnter() {
    if (sceneTag_ == SceneTagLoadRes) loadSpriteSheets(kPlistMaskLoading);
    engine::Scene::onEnter();
    if (sceneTag_ == SceneTagBattle) enterBattle();
    if (sceneTag_ == SceneTagMain) enterMainMenu();
}

void ZombiesScene::enterBattle() {
    Client* client = Client::getInstance();
    GameLayer* holder = GameLayer::create(client->scenes().selectedSceneId);
    if (!holder) {
        GAME_ASSERT("ZombiesScene", holder);
        return;
    }
    addChild(holder, 0, 0);
    client->setClientMainLayer(holder);
    client->setClientGameLayer(dynamic_cast<GameLayerBase*>(holder->getChildByTag(0)));
}

void ZombiesScene::enterMainMenu() {
    Client* client = Client::getInstance();
    MainLayer* holder = MainLayer::create();
    if (!holder) {
        GAME_ASSERT("ZombiesScene", holder);
        return;
    }
    addChild(holder, 0, 0);
    client->setClientMainLayer(holder);
    auto* menu = dynamic_cast<GameLayerBase*>(holder->getChildByTag(0));
    client->setClientGameLayer(menu);
    if (client->scenes().backToSceneSelect && menu) {
        // The flag is still set while the window opens the selection, so it knows why it is asked.
        if (auto* window = dynamic_cast<MainWindow*>(menu->getChildByTag(MainScene::kTagMainWindow))) {
            window->clickSelectGameScene();
        }
        client->scenes().backToSceneSelect = false;
    }
}
