#include "client/Client.h"

#include "app/GameLayer.h"
#include "app/UITouchDispatcher.h"
#include "battle/BattleHooks.h"
#include "battle/GameScene.h"
#include "client/GameLoadResScene.h"
#include "client/GlobalUpdateNode.h"
#include "client/ScreenHooks.h"
#include "client/ZombiesScene.h"
#include "data/GameStringManager.h"
#include "data/stringManager.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/draw/TransitionFade.h"
#include "minigame/MiniGames.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "screens/GameSettingsLayer.h"
#include "screens/MainScene.h"
#include "screens/SceneArt.h"
#include "screens/UnlockSceneLayer.h"
#include "screens/UnlockWeaponLayer.h"
#include "ui/UiKit.h"
#include "update/DownloadLayer.h"
#include "zombie/RewardFlight.h"

namespace {

constexpr const char* kModule = "Client";
// Every scene switch after the first fades through black for this long.
constexpr float kSceneFadeSeconds = 1.1f;
// Where the battle's settings and unlock windows go: over the whole HUD (its edge boxes rest at
// 2100, the counters at 2111).
constexpr int kBattleWindowZOrder = 2220;

void replaceWithFade(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeSeconds, scene));
}

}  // namespace

namespace {
Client* madeClient = nullptr;
}

Client* Client::getInstance() {
    static Client* instance = [] {
        static Client client;
        client.installSceneHooks();
        madeClient = &client;
        return &client;
    }();
    return instance;
}

void Client::resetIfMade() {
    if (madeClient != nullptr) madeClient->resetForTests();
}

Client::Client() {
    SceneFlow::install(&scenes_);
    WindowRegistry::install(&windows_);
    LoginGates::install(&gates_);
    AudioSettings::install(&audio_);
    ServerNotes::install(&notes_);
    ClientNet::install(&net_);
    scenes_.setSwitcher([this](int state) { StartSceneWithState(state); });
}

Client::~Client() {
    if (globalUpdate_) globalUpdate_->unscheduleUpdate();
    globalUpdate_ = nullptr;
    // What is left at process exit falls back to the standalone objects, not to these.
    ClientNet::install(nullptr);
    ServerNotes::install(nullptr);
    AudioSettings::install(nullptr);
    LoginGates::install(nullptr);
    WindowRegistry::install(nullptr);
    SceneFlow::install(nullptr);
}

void Client::installSceneHooks() {
    // The layers below the controller reach its scene flow and its back-key flag through these.
    GameScene::registerBattleLayerFactory();
    MiniGames::install();
    ScreenHooks::install();
    GameLayer::setOfflineRewardHandler([](engine::Node* battle) {
        if (auto* scene = dynamic_cast<GameScene*>(battle)) scene->putOutOfflineReward();
    });
    UiKit::setBackKeyReleaser([] { Client::getInstance()->scenes().backKeyBusy = false; });
    // The battle's settings button opens the settings window with the way back to the menu.
    BattleHooks::setSettingsOpener(
        [](GameScene* battle, std::function<void()> closed, std::function<void()> leave) {
            GameSettingsLayer* window = GameSettingsLayer::create(
                WindowsA::ActType_Scaling, engine::Vec2::ZERO, true, std::move(closed), std::move(leave));
            if (!window || !window->playAppearAction(WindowsA::ActType_Scaling, battle, kBattleWindowZOrder,
                                                     engine::Vec2::ZERO))
                return false;
            window->resumeSchedulerAndActionsRecursive();
            return true;
        });
    // A resource update found on the loading scene shows the download layer on it.
    net_.hooks.showDownloadLayer = [] {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* running = director->getRunningScene();
        // A reply before the first frame: the loading scene is still the director's next scene.
        if (!running) running = director->getNextScene();
        DownloadLayer* layer = DownloadLayer::create();
        if (!running || !layer) return false;
        running->addChild(layer, 0, 0);
        return true;
    };
}

bool Client::init() {
    PlatformUtility::Init();
    // A missing string table leaves its texts empty; the game still runs, so only the log says it.
    if (!stringManager::getInstance()->init(false)) {
        engine::log(engine::LogLevel::Error, kModule,
                    "the string table could not be loaded; texts stay empty");
    }
    if (!GameStringManager::getInstance()->init()) {
        engine::log(engine::LogLevel::Error, kModule,
                    "the game string table %s could not be loaded; texts stay empty",
                    GameStringManager::kDocument);
    }
    UITouchDispatcher::getInstance()->init();
    net_.checkNetwork();
    if (!globalUpdate_) globalUpdate_ = GlobalUpdateNode::create();
    globalUpdate_->beginUpdate();
    return true;
}

void Client::StartSceneWithState(int state) {
    SaveAllData();
    UITouchDispatcher::getInstance()->ClearAllDelegate();
    switch (state) {
        case SceneTagMain: {
            scenes_.backKeyBusy = false;
            ZombiesScene* scene = ZombiesScene::create(SceneTagMain);
            if (scene) replaceWithFade(scene);
            // A battle that just ended left its report in the record.
            net_.sendBattleReports();
            break;
        }
        case SceneTagBattle: {
            ZombiesScene* scene = ZombiesScene::create(SceneTagBattle);
            if (scene) replaceWithFade(scene);
            break;
        }
        case SceneTagLoadRes: {
            engine::Scene* scene = GameLoadResScene::CreateLoadResScene();
            if (!scene) break;
            if (scenes_.sceneState == SceneTagNone) {
                engine::Director::getInstance()->runWithScene(scene);
            } else {
                replaceWithFade(scene);
            }
            break;
        }
        default:
            engine::log(engine::LogLevel::Error, kModule, "Error scene tag:%d", state);
            return;
    }
    scenes_.sceneState = state;
}

void Client::clientWillEnterBackground() {
    // Rewards still flying into the wallet go into the record first: the save below must hold
    // them, as the process may be ended in the background.
    RewardFlight::settleDropsInFlight();
    GameStorageManager* storage = GameStorageManager::getInstance();
    storage->setOfflineTime(static_cast<unsigned>(PlatformUtility::GetSystemUptime()));
    storage->SaveAllData();
    GameDataCollectMangager::getInstance()->SaveData();
    // Without a usable network (the desktop's --offline) the game sends nothing at all.
    if (gates_.netUsable) net_.recordExitTime();
}

void Client::clientWillEnterForgeground() {
    if (auto* menu = dynamic_cast<MainScene*>(windows_.mainMenuLayer)) {
        menu->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f),
                                     engine::CallFunc::create([menu] { menu->openNewsCenterCallBack(); })));
    }
    GameStorageManager::getInstance()->setLoginTime(
        static_cast<unsigned>(PlatformUtility::GetSystemUptime()));
    if (GameLayerBase* battle = windows_.battleLayer) {
        battle->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([battle] { GameLayer::putOutOfflineReward(battle); })));
    }
    if (gates_.netUsable) net_.GetInnerAdReward();
}

void Client::resetForTests() {
    scenes_.reset();
    windows_.reset();
    gates_.reset();
    audio_.reset();
    notes_.reset();
    net_.reset();
    if (globalUpdate_) globalUpdate_->unscheduleUpdate();
    globalUpdate_ = nullptr;
    installSceneHooks();
}
