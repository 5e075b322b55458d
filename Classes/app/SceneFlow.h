#pragma once

#include <functional>

#include "app/SceneTag.h"
#include "app/SharedState.h"

class GameLayerBase;

// Where the game is in its scene flow: the running scene's layers, the state last switched to, the
// battle scene chosen and the one built, and the two flags that steer the way back to the menu.
// The screens and the battle ask it for a scene switch; the controller, which builds the scenes,
// carries it out.
class SceneFlow : public SharedState<SceneFlow> {
public:
    using Switcher = std::function<void(int state)>;

    // Switches to the main menu (1), the battle (2) or the loading scene (3) through the
    // controller's switcher. Without one it only records the state and logs.
    void StartSceneWithState(int state);
    // Who carries out the switches (the controller).
    void setSwitcher(Switcher switcher) { switcher_ = std::move(switcher); }

    // Stores the running scene's root layer and makes it an ordinary target of the touch router;
    // null is ignored.
    void setClientMainLayer(GameLayerBase* layer);
    // Stores the content layer under the root (null allowed).
    void setClientGameLayer(GameLayerBase* layer) { gameLayer = layer; }

    // Every field back to its initial value; the switcher stays.
    void reset();

    GameLayerBase* mainLayer = nullptr;
    GameLayerBase* gameLayer = nullptr;
    // The battle scene the player chose; read when the battle scene is built.
    int selectedSceneId = 0;
    // The last state passed to StartSceneWithState; SceneTagNone before the first scene.
    int sceneState = SceneTagNone;
    // The scene id of the battle last built; 0 = none yet.
    int battleSceneId = 0;
    // When the main menu is entered next, open the scene selection at once.
    bool backToSceneSelect = false;
    // A back-key dialog or exit transition is under way; further back-key presses are ignored.
    bool backKeyBusy = false;

private:
    Switcher switcher_;
};
