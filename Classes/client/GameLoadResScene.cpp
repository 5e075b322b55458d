#include "client/GameLoadResScene.h"

#include "client/Client.h"
#include "client/PackageArt.h"
#include "client/PackageCheck.h"
#include "client/PlistResInfoNode.h"
#include "client/ZombiesScene.h"
#include "data/FreshManGuideStringManager.h"
#include "data/GameConfigLoad.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "progress/GameStorageManager.h"
#include "update/DownloadLayer.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr const char* kModule = "GameLoadResScene";

std::string& fatalFileName() {
    static std::string name;
    return name;
}

std::vector<TableProblem>& tableFaultList() {
    static std::vector<TableProblem> faults;
    return faults;
}

}  // namespace

const std::string& GameLoadResScene::fatalFile() {
    return fatalFileName();
}

const std::vector<TableProblem>& GameLoadResScene::tableFaults() {
    return tableFaultList();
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
    client->net().startLoadingNetStep();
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
    PackageCheck::run();
    if (!LoadPlistConfigFile()) {
        fatalFileName() = kPlistListDocument;
        return false;
    }
    // A second loading scene in the same run finds the effect manager started already.
    GameEffectManager::getInstance()->init();
    SoundManager::getInstance();
    PackageArt::registerArmatures();
    animationsRegistered = true;
    if (!GameStorageManager::getInstance()->init()) {
        engine::log(
            engine::LogLevel::Error, kModule,
            "the save file could not be loaded; it is left as it is and progress is not saved this run");
        complete = false;
    }
    // A table that fails its check has had each fault logged by its loader; the game goes on with
    // what the tables hold, and the faults stay listed for whoever shows them.
    std::vector<TableProblem>& faults = tableFaultList();
    faults = GameConfigLoad::getInstance()->problems();
    ZombieDeadProManager::getInstance()->init();
    const std::vector<TableProblem>& odds = ZombieDeadProManager::getInstance()->getTableProblems();
    faults.insert(faults.end(), odds.begin(), odds.end());
    if (!faults.empty()) {
        engine::log(engine::LogLevel::Error, kModule,
                    "%zu faults in the tables under config/ (each logged above): fix or replace those files",
                    faults.size());
        std::vector<std::string> files;
        for (const TableProblem& fault : faults) files.push_back(fault.file);
        PackageCheck::reportFaultyFiles(files);
        complete = false;
    }
    return complete;
}

bool GameLoadResScene::LoadPlistConfigFile() {
    return PackageArt::readSheetList();
}

void GameLoadResScene::onEnter() {
    // The curtain goes onto this node, which is running once its own enter step is done (a child
    // added to the holding scene while it enters its children would never enter).
    engine::Scene::onEnter();
    GameEffectManager::getInstance()->excuteFuncAfterTransitionAnimation(
        [this] { callfuncCompletedLoading(); }, this, kCurtainZOrder);
    loadSpriteSheets(kPlistMaskMainAndBattle);
    PackageCheck::showOnce(this, kCurtainZOrder + 1);
    entered = true;
}

bool GameLoadResScene::localGatesOpen() const {
    return animationsRegistered && GameEffectManager::getInstance()->isLoadingAnimDone() && entered &&
           !PackageCheck::isOpen();
}

bool GameLoadResScene::gatesOpen() const {
    const LoginGates& gates = Client::getInstance()->gates();
    return gates.resCheckDone && gates.loginDone && localGatesOpen();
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
            LoginGates& gates = Client::getInstance()->gates();
            gates.resCheckDone = true;
            gates.loginDone = true;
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
