#pragma once

#include "app/SceneTag.h"
#include "engine/core/Scene.h"

// The one scene class of the game. It carries its SceneTag as its node tag and its content size is
// the design size. Entering it builds the content of its state: the main-menu holder, the battle
// holder, or (the loading scene) the first sprite sheets.
class ZombiesScene : public engine::Scene {
public:
    // Null when the state cannot be built (a battle without its battle module).
    static ZombiesScene* create(SceneTag tag);

    virtual bool init(SceneTag tag);
    void onEnter() override;

    SceneTag getSceneTag() const { return sceneTag_; }

private:
    using engine::Scene::init;
    void enterMainMenu();
    void enterBattle();

    SceneTag sceneTag_ = SceneTagNone;
};
