/*
 * Finds the resource folder, starts the engine and the game's singletons in a fixed order, and
 * handles background, foreground and shutdown. The flag `launched` ties these together: launch
 * sets it near its end, shutdown clears it, and the calls for background, foreground and shutdown
 * do nothing while it is false.
 */
#include "zombies/GameBoot.h"

#include <cstdlib>
#include <filesystem>

#include "ZombiesConfig.h"
#include "app/FitScene.h"
#include "app/UITouchDispatcher.h"
#include "data/GameConfigLoad.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "data/stringManager.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "net/ClientNet.h"
#include "net/NetSettings.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieDeadProManager.h"
#include "zombies/GameState.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kModule = "zombies";
// A file every package has; its absence means the folder is not a built package.
constexpr const char* kPackageMarker = "XMLDocuments/Simple_PlistResInfo.xml";
bool launched = false;
}  // namespace

// An empty result means failure, with the reason in `error`; on success `error` is left as it was.
// A non-empty ZOMBIES_RESOURCES wins over the folder beside the program.
std::string GameBoot::findPackage(const std::string& programPath, std::string& error) {
    fs::path folder;
    if (const char* env = std::getenv("ZOMBIES_RESOURCES"); env && *env) {
        folder = env;
    } else {
        std::error_code ec;
        // On Linux this link leads to the running program itself, whatever the current folder.
        // Where it cannot be resolved, programPath is taken relative to the current folder.
        fs::path program = fs::canonical("/proc/self/exe", ec);
        if (ec) program = fs::absolute(programPath);
        // Two steps up from the program: /opt/game/bin/zombies gives /opt/game/Resources.
        folder = program.parent_path().parent_path() / "Resources";
    }
    const fs::path marker = folder / kPackageMarker;
    // With an error code, a path that cannot be examined counts as no file instead of throwing, so
    // the caller gets the message below.
    std::error_code ec;
    if (!fs::is_regular_file(marker, ec)) {
        error = "cannot read the package file " + marker.string() +
                " (build the resources with `cmake --build`, or point ZOMBIES_RESOURCES at them)";
        return {};
    }
    return folder.string();
}

bool GameBoot::launch(const BootSettings& settings) {
    // Until the controller's own boot entry is in, the launch of the host entry is repeated here:
    // engine settings, key, host, analytics, string tables, touch router, network check.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Search and writable paths come before the managers below, whose init calls may read through
    // them. An empty data folder keeps the engine's own writable path.
    files->setSearchPaths({settings.packageFolder});
    if (!settings.dataFolder.empty()) files->setWritablePath(settings.dataFolder);
    DesktopHostBridge::install(!settings.offline);
    if (!settings.offline) ClientNet::installDeviceInfoHandler();  // offline sends nothing at all
    // The address is resolved and set in offline runs too; only the device info handler depends on
    // the mode.
    ClientNet::setServerAddress(NetSettings::resolve(settings.server));

    engine::log(engine::LogLevel::Info, "GameLaunch", "Game Init start");
    auto* director = engine::Director::getInstance();
    // The director's design size is the frame itself, while FitScene gets the 1024 by 768 layout
    // and the frame to fit it to. Both must be given the same frame size.
    director->setDesignResolutionSize(static_cast<float>(settings.frameWidth),
                                      static_cast<float>(settings.frameHeight));
    FitScene::instance()->setDesgin(1024, 768);
    FitScene::instance()->setFactor(settings.frameWidth, settings.frameHeight);
    director->setAnimationInterval(1.0 / 60.0);
    Kest::installResourceFilter();
    engine::log(engine::LogLevel::Info, "GameLaunch", "defined KEST_ENCRYPT!!!");
    TalkingDataThread::getInstance()->start(zombies::config::kAnalyticsKey, "desktop");
    PlatformUtility::Init();
    stringManager::getInstance()->init(false);
    GameStringManager::getInstance()->init();
    UITouchDispatcher::getInstance()->init();
    ClientNet::getInstance()->checkNetwork();
    GameStorageManager::getInstance()->init();
    GameConfigLoad::getInstance()->init();
    ZombieDeadProManager::getInstance()->init();
    engine::log(engine::LogLevel::Info, "GameLaunch", "Game Init end");

    // An empty scene gives the director something to run until another scene replaces it.
    director->runWithScene(engine::Scene::create());
    launched = true;
    GameState::setBooted(true);
    GameState::setGallery(settings.gallery);
    return true;
}

void GameBoot::enterBackground() {
    // Guards against an event that arrives before the launch or after the shutdown, when the
    // singletons should not be touched.
    if (!launched) return;
    engine::Director::getInstance()->stopAnimation();
    GameStorageManager* storage = GameStorageManager::getInstance();
    // The offline time is set before SaveAllData, so the save is made with the new value.
    // enterForeground takes the login time from the same uptime, which keeps the two comparable.
    storage->setOfflineTime(static_cast<unsigned>(PlatformUtility::GetSystemUptime()));
    storage->SaveAllData();
    GameDataCollectMangager::getInstance()->SaveData();
    ClientNet::getInstance()->recordExitTime();
}

void GameBoot::enterForeground() {
    if (!launched) return;
    engine::Director::getInstance()->startAnimation();
    GameStorageManager::getInstance()->setLoginTime(
        static_cast<unsigned>(PlatformUtility::GetSystemUptime()));
    ClientNet::getInstance()->GetInnerAdReward();
}

void GameBoot::shutdown() {
    if (!launched) return;
    // Cleared before anything is destroyed, so a second call returns at once and later background
    // or foreground events do not reach for the destroyed singletons.
    launched = false;
    GameState::setBooted(false);
    // The order round one fixed: the save first, then the statistics, then the kill-odds state.
    GameStorageManager::destroyInstance();
    GameDataCollectMangager::destroyInstance();
    ZombieDeadProManager::destroyInstance();
}
