#pragma once

#include "app/GameLayerBase.h"

class MainScene;

// The root layer of the main-menu scene: design size, holds the MainScene at z 1, tag 0, and is
// touch-enabled and modal while it runs.
class MainLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(MainLayer)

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
