#include "app/client/GameLoadResScene.h"

#include "app/client/Client.h"
#include "app/client/PlistResInfoNode.h"
#include "app/client/ZombiesScene.h"
#include "data/FreshManGuideStringManager.h"
#include "data/GameConfigLoad.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/XmlDocument.h"
#include "progress/GameStorageManager.h"
#include "update/DownloadLayer.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr const char* kModule = "GameLoadResScene";

std::string& fatalFileName() {
    static std::string name;
    return name;
}

}  // namespace

const char* const GameLoadResScene::kArmatureFiles[27] = {
    "ZombieWalk/Normal_Walk/NewAnimation.ExportJson",
    "ZombieWalk/BigGuy_Walk/BigGuy_Walk.ExportJson",
    "ZombieWalk/Cooker_Walk/Cooker_Walk.ExportJson",
    "ZombieWalk/Aunt_Walk/Aunt_Walk.ExportJson",
    "ZombieWalk/SkateBoard_Walk/SkateBoard_Walk.ExportJson",
    "ZombieWalk/MeiMei_Walk/MeiMei_Walk.ExportJson",
    "ZombieWalk/LuFei_Walk/LuFei_Walk.ExportJson",
    "ZombieWalk/Clown_Walk/Clown_Walk.ExportJson",
    "ZombieWalk/Child_Walk/Child_Walk.ExportJson",
    "ZombieWalk/Duck_Walk/Duck_Walk.ExportJson",
    "ZombieWalk/Thief_Walk/Thief_Walk.ExportJson",
    "ZombieWalk/Bird_Walk/BIRD_Walk.ExportJson",
    "ZombieWalk/Car_Walk/Car_Walk.ExportJson",
    "ZombieWalk/Vendor_Walk/Vendor_Walk.ExportJson",
    "ZombieWalk/Radio_Walk/Radio_Walk.ExportJson",
    "ZombieWalk/SunFlower_Walk/SunFlower_Walk.ExportJson",
    "ZombieWalk/Apple_Walk/Apple_Walk.ExportJson",
    "ZombieWalk/Giant_Walk_cp/Giant_Walk_cp.ExportJson",
    "ZombieWalk/Dalishen_Walk/Dalishen_Walk.ExportJson",
    "ZombieWalk/Guli_Walk/Guli_Walk.ExportJson",
    "ZombieWalk/Huitailang_Walk/Huitailang_Walk.ExportJson",
    "ZombieWalk/Vantrel_Walk/Vantrel_Walk.ExportJson",
    "ZombieWalk/Monkey_Walk/Monkey_Walk.ExportJson",
    "ZombieWalk/Nangua_Walk/Nangua_Walk.ExportJson",
    "ZombieWalk/Wulian_walk/Wulian_walk.ExportJson",
    "ZombieWalk/Xueguai_Walk/Xueguai_Walk.ExportJson",
    "ZombieWalk/Xixuegui_Walk/vampire.ExportJson",
};

const std::string& GameLoadResScene::fatalFile() {
    return fatalFileName();
}

engine::Scene* GameLoadResScene::CreateLoadResScene() {
    ZombiesScene* scene = ZombiesScene::create(SceneTagLoadRes);
    GameLoadResScene* loader = GameLoadResScene::create();
    if (!scene || !loader) return nullptr;
    scene->addChild(loader, 0);
    return scene;
}

bool GameLoadResScene::init() {
    if (!engine::Scene::init()) return false;
    Client* client = Client::getInstance();
    // Without network both server gates open at once inside the network step.
    client->startLoadingNetStep();
    LoadLocal();
    scheduleUpdate();
    return true;
}

bool GameLoadResScene::LoadLocal() {
    // Only the sprite-sheet list stops the loading: without it nothing can be drawn. Every other
    // step that fails is logged and the game goes on without what it could not load (a missing
    // guide text, an unreadable save file that is left alone), so the player still reaches the menu.
    bool complete = true;
    if (!FreshManGuideStringManager::getInstance()->init()) {
        engine::log(engine::LogLevel::Error, kModule, "the newcomer-guide texts %s could not be loaded",
                    FreshManGuideStringManager::kDocument);
        complete = false;
    }
    if (!LoadPlistConfigFile()) {
        fatalFileName() = kPlistListDocument;
        return false;
    }
    // A second loading scene in the same run finds the effect manager started already.
    GameEffectManager::getInstance()->init();
    SoundManager::getInstance();
    registerArmatures();
    animationsRegistered = true;
    if (!GameStorageManager::getInstance()->init()) {
        engine::log(
            engine::LogLevel::Error, kModule,
            "the save file could not be loaded; it is left as it is and progress is not saved this run");
        complete = false;
    }
    if (!GameConfigLoad::getInstance()->init()) {
        engine::log(engine::LogLevel::Error, kModule,
                    "a configuration table under config/ could not be loaded");
        return false;
    }
    ZombieDeadProManager::getInstance()->init();
    return complete;
}

bool GameLoadResScene::LoadPlistConfigFile() {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLError error = engine::XmlDocument::loadFile(doc, kPlistListDocument);
    if (error != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        engine::log(engine::LogLevel::Error, kModule, "%s",
                    doc.ErrorStr() ? doc.ErrorStr() : "no root element");
        engine::log(engine::LogLevel::Error, kModule, "Cannot load the Plist Resource Information file!");
        return false;
    }
    getPlistResInfoList() = parsePlistResInfoList(doc.RootElement());
    return true;
}

int GameLoadResScene::registerArmatures() {
    int registered = 0;
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : kArmatureFiles) {
        if (armatures->addArmatureFileInfo(file)) {
            ++registered;
        } else {
            engine::log(engine::LogLevel::Error, kModule, "skeletal animation %s could not be registered",
                        file);
        }
    }
    return registered;
}

void GameLoadResScene::onEnter() {
    // The curtain goes onto this node, which is running once its own enter step is done (a child
    // added to the holding scene while it enters its children would never enter).
    engine::Scene::onEnter();
    GameEffectManager::getInstance()->excuteFuncAfterTransitionAnimation(
        [this] { callfuncCompletedLoading(); }, this, kCurtainZOrder);
    loadSpriteSheets(kPlistMaskMainAndBattle);
    entered = true;
}

bool GameLoadResScene::localGatesOpen() const {
    return animationsRegistered && GameEffectManager::getInstance()->isLoadingAnimDone() && entered;
}

bool GameLoadResScene::gatesOpen() const {
    const Client* client = Client::getInstance();
    return client->resCheckDone && client->loginDone && localGatesOpen();
}

namespace {
bool downloadRunning() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && dynamic_cast<DownloadLayer*>(running->getChildByTag(0)) != nullptr;
}
}  // namespace

void GameLoadResScene::update(float dt) {
    if (closing_) return;
    if (!gatesOpen() && localGatesOpen() && !downloadRunning()) {
        waitedForServer_ += dt;
        if (waitedForServer_ >= kServerWaitSeconds) {
            engine::log(
                engine::LogLevel::Warn, kModule,
                "the game server has not answered in %.1f s; starting without it (its replies are still "
                "taken when they come)",
                kServerWaitSeconds);
            Client* client = Client::getInstance();
            client->resCheckDone = true;
            client->loginDone = true;
        }
    }
    if (!gatesOpen()) return;
    closing_ = true;
    unscheduleUpdate();
    GameEffectManager::getInstance()->callFuncPlayTransitionAnimation();
}

void GameLoadResScene::callfuncCompletedLoading() {
    Client::getInstance()->StartSceneWithState(SceneTagMain);
}
