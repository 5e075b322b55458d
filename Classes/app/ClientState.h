#pragma once

#include <string>
#include <vector>

#include "app/SceneTag.h"

namespace engine {
class Node;
}
class GameLayerBase;

// The controller's state, reachable from every layer of the game.
//
// The controller (`Client`, Classes/client) sits above the battle, the screens, the network
// and the update code, because it builds their scenes. Those layers still read and write its fields
// (the chosen scene, the loading gates, the open windows) and ask it to switch scenes, so the fields
// live here, at the bottom, in the one object the process has: `ClientNet` (the network half)
// derives from this class and `Client` from `ClientNet`. `getInstance()` answers that object once
// the controller exists; before that (unit tests of the lower layers) a plain state object whose
// scene switch only logs.
//
// Main thread only.
class ClientState {
public:
    static ClientState* getInstance();
    // Makes `state` the object getInstance() answers (the controller, on its first use).
    static void install(ClientState* state);
    // The installed object, or null before anything was installed.
    static ClientState* installed();

    ClientState() = default;
    ClientState(const ClientState&) = default;
    ClientState& operator=(const ClientState&) = default;
    virtual ~ClientState() = default;

    // Switches to the main menu (1), the battle (2) or the loading scene (3) through a 1.1 s fade.
    // Without a controller it only records the state and logs.
    virtual void StartSceneWithState(int state);
    // Stores the running scene's root layer and makes it an ordinary target of the touch router;
    // null is ignored.
    void setClientMainLayer(GameLayerBase* layer);
    // Stores the content layer under the root (null allowed).
    void setClientGameLayer(GameLayerBase* layer) { gameLayer = layer; }

    // --- fields, in the controller's declaration order, with their initial values
    GameLayerBase* mainLayer = nullptr;
    GameLayerBase* gameLayer = nullptr;
    // The open daily-login window, or null; it clears this when it closes.
    engine::Node* dailyLoginLayer = nullptr;
    int dailyLoginRewardTaken = 1;
    engine::Node* suggestionWindow = nullptr;
    // The battle layer while it exists (set by the battle, cleared by its destructor).
    GameLayerBase* battleLayer = nullptr;
    // The main menu while it exists.
    GameLayerBase* mainMenuLayer = nullptr;
    engine::Node* interactionMissionWindow = nullptr;
    engine::Node* feedbackWindow = nullptr;
    engine::Node* exchangeCodeWindow = nullptr;
    int rewardGiveDone = 0;
    int rewardGiveTotal = 0;
    int continuousLoginCount = 0;
    int selectedSceneId = 0;
    int sceneState = SceneTagNone;
    bool resCheckDone = false;
    bool loginDone = false;
    std::string pushToken;
    int battleSceneId = 0;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    bool netUsable = false;
    std::string announcementText;
    bool activationReported = true;
    bool backToSceneSelect = false;
    bool backKeyBusy = false;
    // The main menu opened the news window once this run (it opens only at the first visit).
    bool newsShown = false;
    // The player's own reward keys, from reward_key_give.
    std::vector<std::string> rewardKeys;
};
