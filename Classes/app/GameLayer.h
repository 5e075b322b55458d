#pragma once

#include <functional>

#include "app/GameLayerBase.h"

// The root of the battle scene: holds the battle layer (z 1, tag 0) and is modal while it runs.
// The battle layer comes from a factory that the battle module registers, so that this folder does
// not depend on the battle; without one, create() logs and answers null.
class GameLayer : public GameLayerBase {
public:
    using BattleLayerFactory = std::function<engine::Node*(int sceneId)>;

    static GameLayer* create(int sceneId);
    // Installs the maker of the battle layer for a scene id (null when it cannot be built).
    static void setBattleLayerFactory(BattleLayerFactory factory);
    static bool hasBattleLayerFactory();

    // What the battle does when the application comes back to the foreground (its offline reward);
    // the battle module installs it beside its factory.
    using OfflineRewardHandler = std::function<void(engine::Node* battleLayer)>;
    static void setOfflineRewardHandler(OfflineRewardHandler handler);
    // Runs the installed handler on `battleLayer` (nothing without one).
    static void putOutOfflineReward(engine::Node* battleLayer);

    // Creates the battle layer of `sceneId` and adds it; false when that fails.
    virtual bool init(int sceneId);

    void onEnter() override;
    void onExit() override;

private:
    using GameLayerBase::init;
};
