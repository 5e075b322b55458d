#include "client/GameBoot.h"

#include "ZombiesConfig.h"
#include "app/FitScene.h"
#include "app/GameSettings.h"
#include "client/Client.h"
#include "client/GameLoadResScene.h"
#include "data/Kest.h"
#include "effects/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SimpleAudioEngine.h"
#include "engine/services/UserDefault.h"
#include "net/NetSettings.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr const char* kModule = "GameBoot";

struct BootState {
    bool launched = false;
    bool shutDown = false;
    int exitStatus = 0;
    std::string failure;
};

BootState& state() {
    static BootState boot;
    return boot;
}

void applyHostOptions(const GameBootOptions& options) {
    // The environment first (writable folder, renderer, silent audio); the host's options override it.
    GameSettings::applyToEngine();
    auto* files = engine::FileUtils::getInstance();
    if (!options.writableFolder.empty()) {
        std::string folder = options.writableFolder;
        if (folder.back() != '/') folder += '/';
        files->setWritablePath(folder);
    }
    if (!options.resourceFolders.empty()) files->setSearchPaths(options.resourceFolders);
    if (options.clock) engine::Clock::install(options.clock);
    if (options.installDesktopHost) DesktopHostBridge::install(!options.offline);
    // Offline no request is sent, so no server is looked up (or named in the log).
    if (!options.offline) ClientNet::setServerAddress(NetSettings::resolve(options.serverAddress));
    // A host that listens to the device description itself (a test host) keeps its listener.
    if (!PlatformUtility::hasDeviceInfoHandler()) ClientNet::installDeviceInfoHandler();
}

}  // namespace

bool GameBoot::launch(const GameBootOptions& options) {
    BootState& boot = state();
    boot.launched = true;
    boot.shutDown = false;
    applyHostOptions(options);

    engine::log(engine::LogLevel::Info, kModule, "Game Init start");
    auto* director = engine::Director::getInstance();
    director->setFrameSize(
        engine::Size(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)));
    director->setDesignResolutionSize(static_cast<float>(options.frameWidth),
                                      static_cast<float>(options.frameHeight));
    FitScene::instance()->setDesgin(1024, 768);
    FitScene::instance()->setFactor(options.frameWidth, options.frameHeight);
    director->setAnimationInterval(1.0 / 60.0);
    Kest::installResourceFilter();
    engine::log(engine::LogLevel::Info, kModule, "defined KEST_ENCRYPT!!!");
    TalkingDataThread::getInstance()->start(zombies::config::kAnalyticsKey, options.channel.c_str());
    Client* client = Client::getInstance();
    client->init();
    engine::log(engine::LogLevel::Info, kModule, "Game Init end");
    if (options.seedHook) options.seedHook();
    client->StartSceneWithState(SceneTagLoadRes);

    if (!GameLoadResScene::fatalFile().empty()) {
        const std::string path =
            engine::FileUtils::getInstance()->fullPathForFilename(GameLoadResScene::fatalFile());
        boot.failure = "cannot read the package file " + GameLoadResScene::fatalFile() + " (looked for " +
                       (path.empty() ? std::string("it in the search paths") : path) +
                       "); build the resources or point the game at them";
        boot.exitStatus = 1;
        engine::log(engine::LogLevel::Error, kModule, "%s", boot.failure.c_str());
        return false;
    }
    return true;
}

bool GameBoot::isLaunched() {
    return state().launched;
}

void GameBoot::enterBackground() {
    engine::Director::getInstance()->stopAnimation();
    SoundManager::getInstance()->PauseMusic();
    Client::getInstance()->clientWillEnterBackground();
}

void GameBoot::enterForeground() {
    engine::Director::getInstance()->startAnimation();
    Client* client = Client::getInstance();
    client->clientWillEnterForgeground();
    SoundManager* sound = SoundManager::getInstance();
    if (!client->windows().battleLayer) {
        if (!client->windows().mainMenuLayer) {
            sound->resumeMusic();
        } else {
            sound->PlayBackgroundMusic(Background_Login, true);
        }
        return;
    }
    switch (client->scenes().battleSceneId) {
        case 0:
            break;
        case 2:
            sound->PlayBackgroundMusic(Background_Sence2, true);
            break;
        default:
            sound->PlayBackgroundMusic(Background_Sence1, true);
            break;
    }
}

void GameBoot::surfaceRecreated() {
    // The renderer backend owns its textures and restores them with its context, so only the
    // game's listeners need telling.
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

void GameBoot::shutdown() {
    BootState& boot = state();
    if (boot.shutDown) return;
    boot.shutDown = true;
    // The kill-odds engine reads the statistics and the record while it stores its state, and the
    // statistics read the record: destroy from the top down.
    ZombieDeadProManager::destroyInstance();
    GameDataCollectMangager::destroyInstance();
    GameStorageManager::destroyInstance();
    engine::UserDefault::getInstance()->flush();
    engine::HttpClient::destroyInstance();
    engine::log(engine::LogLevel::Info, kModule, "the game has ended; progress is saved");
}

int GameBoot::exitStatus() {
    return state().exitStatus;
}

const std::string& GameBoot::failure() {
    return state().failure;
}
