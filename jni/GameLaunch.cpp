#include "jni/GameLaunch.h"

#include "ZombiesConfig.h"
#include "app/FitScene.h"
#include "app/GameSettings.h"
#include "data/Kest.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"

namespace {
bool g_launched = false;
}

bool GameLaunch::isLaunched() { return g_launched; }

void GameLaunch::launch(int frameWidth, int frameHeight) {
    g_launched = true;
    engine::log(engine::LogLevel::Info, "GameLaunch", "Game Init start");
    GameSettings::applyToEngine();
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    FitScene::instance()->setDesgin(1024, 768);
    FitScene::instance()->setFactor(frameWidth, frameHeight);
    director->setAnimationInterval(1.0 / 60.0);
    Kest::installResourceFilter();
    engine::log(engine::LogLevel::Info, "GameLaunch", "defined KEST_ENCRYPT!!!");
    TalkingDataThread::getInstance()->start(zombies::config::kAnalyticsKey, "android");
    PlatformUtility::Init();
    engine::log(engine::LogLevel::Info, "GameLaunch", "Game Init end");
}

void GameLaunch::surfaceRecreated() {
    // The renderer backend owns its textures and restores them with its context, so only the
    // game's listeners need telling.
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}
