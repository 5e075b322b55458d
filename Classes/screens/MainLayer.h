#pragma once

#include "app/GameLayerBase.h"

#include "engine/core/CreateHelper.h"

class MainScene;

// The root layer of the main-menu scene: design size, holds the MainScene at z 1, tag 0, and is
// touch-enabled and modal while it runs.
class MainLayer : public GameLayerBase {
public:
    static MainLayer* create() {
        return engine::createWith<MainLayer>([](MainLayer& layer) { return layer.init(); });
    }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Stores whether the menu is entered from a battle and runs the main scene's first entry.
    void realInit(bool fromBattle);

    MainScene* getMainScene() const;
    bool isFromBattle() const { return fromBattle_; }

private:
    bool fromBattle_ = false;
};
