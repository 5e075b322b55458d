#include "app/GameLayer.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"

namespace {
// Installed by the battle and the offline reward (per singleton scope: each installs its own).
GameLayer::BattleLayerFactory& battleLayerFactory() {
    static engine::ScopedSlot<GameLayer::BattleLayerFactory> factory;
    return factory.get();
}
GameLayer::OfflineRewardHandler& offlineRewardHandler() {
    static engine::ScopedSlot<GameLayer::OfflineRewardHandler> handler;
    return handler.get();
}
}  // namespace

void GameLayer::setOfflineRewardHandler(OfflineRewardHandler handler) {
    offlineRewardHandler() = std::move(handler);
}

void GameLayer::putOutOfflineReward(engine::Node* battleLayer) {
    // Calling an empty std::function would throw, hence the test.
    if (battleLayer && offlineRewardHandler()) offlineRewardHandler()(battleLayer);
}

void GameLayer::setBattleLayerFactory(BattleLayerFactory factory) {
    battleLayerFactory() = std::move(factory);
}

bool GameLayer::hasBattleLayerFactory() {
    return static_cast<bool>(battleLayerFactory());
}

GameLayer* GameLayer::create(int sceneId) {
    return engine::createWith<GameLayer>([&](GameLayer& layer) { return layer.init(sceneId); });
}

bool GameLayer::init(int sceneId) {
    if (!GameLayerBase::init()) return false;
    if (!battleLayerFactory()) {
        engine::log(engine::LogLevel::Error, "GameLayer",
                    "no battle layer factory is registered: call GameLayer::setBattleLayerFactory before "
                    "starting a battle");
        return false;
    }
    engine::Node* battle = battleLayerFactory()(sceneId);
    if (battle == nullptr) {
        engine::log(engine::LogLevel::Error, "GameLayer", "the battle layer of scene %d could not be built",
                    sceneId);
        return false;
    }
    addChild(battle, 1, 0);
    return true;
}

// Modal registration happens here first; the base onEnter() calls setModal() again and finds it
// done, so the layer is not added twice.
void GameLayer::onEnter() {
    setTouchEnabled(true);
    setModal(true);
    GameLayerBase::onEnter();
}

// Leaves the modal list before the base class runs, whose own removal is then skipped.
void GameLayer::onExit() {
    setModal(false);
    setTouchEnabled(false);
    GameLayerBase::onExit();
}
