#include "guide/GameFreshManGuideManager.h"

#include <memory>
#include "data/FreshManGuideStringManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonScope.h"
#include "guide/FreshManGuideSpecialBoxForSmallGame.h"
#include "guide/GameFreshManGuideStep.h"
#include "progress/GameStorageManager.h"

GameFreshManGuideManager* GameFreshManGuideManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<GameFreshManGuideManager>> slot;
    return &slot.instance([] { return new GameFreshManGuideManager(); });
}

bool GameFreshManGuideManager::isShown(int step) const {
    const auto& tags = GameStorageManager::getInstance()->getGlobalCurPlayerFreshManGuideTag();
    return step < 0 || static_cast<size_t>(step) >= tags.size() || tags[static_cast<size_t>(step)] != 0;
}

bool GameFreshManGuideManager::playFreshManGuide(int step, engine::Node* layer, engine::Node* node) {
    if (running_ || layer == nullptr || isShown(step)) return false;
    if (step != FreshManGuideStep_ScaleGame && step != FreshManGuideStep_LuckyWheel) return false;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        if (!FreshManGuideStringManager::getInstance()->init())
            engine::log(engine::LogLevel::Error, "GameFreshManGuideManager",
                        "cannot load %s: the guide boxes show no text",
                        FreshManGuideStringManager::kDocument);
    }
    const bool scale = step == FreshManGuideStep_ScaleGame;
    auto* box = FreshManGuideSpecialBoxForSmallGame::create(
        FreshManGuideStringManager::getInstance()->getStringByID(step),
        scale ? "Intoscalegame.png" : "Intoluckywheel.png", scale ? 0.9f : 0.6f, scale ? 310.0f : 400.0f);
    if (box == nullptr) return false;
    GameStorageManager::getInstance()->getGlobalCurPlayerFreshManGuideTag()[static_cast<size_t>(step)] = 1;
    running_ = true;
    step_ = step;
    const int z = (node != nullptr ? node->getZOrder() : 0) + 10000;
    layer->addChild(box, z, FreshManGuideSpecialBoxForSmallGame::kTag);
    box->msgBoxAppearAfterTime(true, box->centredPosition(), 0.3f);
    return true;
}

void GameFreshManGuideManager::guideFinished() {
    running_ = false;
    step_ = FreshManGuideStep_None;
}

void GameFreshManGuideManager::reset() {
    guideFinished();
}
