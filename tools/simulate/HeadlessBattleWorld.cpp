#include "simulate/HeadlessBattleWorld.h"

#include "app/FitScene.h"
#include "app/GameLayer.h"
#include "app/UITouchDispatcher.h"
#include "battle/GameScene.h"
#include "client/PackageArt.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/draw/Renderer.h"
#include "engine/services/SimpleAudioEngine.h"
#include "minigame/MiniGames.h"
#include "progress/GameStorageManager.h"

using namespace engine;

HeadlessBattleWorld::HeadlessBattleWorld() = default;
HeadlessBattleWorld::~HeadlessBattleWorld() = default;

bool HeadlessBattleWorld::prepare(const std::string& resources, const std::string& dataFolder,
                                  const char* module, int frameWidth, int frameHeight) {
    resources_ = resources;
    setLogLevel(LogLevel::Error);
    SimpleAudioEngine::setSilentMode(true);
    FileUtils::getInstance()->setSearchPaths({resources});
    FileUtils::getInstance()->setWritablePath(dataFolder + "/");
    Kest::installResourceFilter();
    Director* director = Director::getInstance();
    const Size frame(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    director->setFrameSize(frame);
    director->setDesignResolutionSize(frame.width, frame.height);
    // Pictures load through a renderer; the software one at a small frame, and nothing is drawn
    // (unless drawing is asked for: then the game's own choice at the frame's size).
    renderer_ = drawing_ ? Renderer::createOffscreen(frameWidth, frameHeight, RenderBackend::Auto)
                         : Renderer::createOffscreen(64, 48, RenderBackend::Software);
    if (!renderer_) {
        log(LogLevel::Error, module, "no software renderer: see the line above");
        return false;
    }
    FitScene::instance()->setDesgin(1024, 768);
    FitScene::instance()->setFactor(frameWidth, frameHeight);
    UITouchDispatcher::getInstance()->init();
    PackageArt::loadAll();
    GameStringManager::getInstance()->init();
    GameSettingInfo::getInstance().load();
    GameStorageManager::getInstance()->setSaveFolder(dataFolder + "/");
    return true;
}

GameScene* HeadlessBattleWorld::enterBattle(int sceneId, const char* module) {
    GameScene::registerBattleLayerFactory();
    MiniGames::install();
    scene_ = Scene::create();
    GameLayer* holder = GameLayer::create(sceneId);
    if (holder == nullptr) {
        log(LogLevel::Error, module, "scene %d has no battle: check the scene and the package at %s", sceneId,
            resources_.c_str());
        return nullptr;
    }
    scene_->addChild(holder);
    Director* director = Director::getInstance();
    director->setFrameRenderer(drawing_ ? renderer_.get() : nullptr);
    director->runWithScene(scene_.get());
    auto* battle = dynamic_cast<GameScene*>(holder->getChildByTag(0));
    if (battle == nullptr) log(LogLevel::Error, module, "the battle of scene %d was not built", sceneId);
    return battle;
}
