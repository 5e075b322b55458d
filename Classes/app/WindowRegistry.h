#pragma once

#include "app/SharedState.h"

namespace engine {
class Node;
}
class GameLayerBase;

// The layers and windows that are open now and that others must find: the battle and the main
// menu (for the application's lifecycle), and the windows that receive server replies. Each one
// sets its entry while it exists and clears it when it goes.
class WindowRegistry : public SharedState<WindowRegistry> {
public:
    void reset() { *this = WindowRegistry(); }

    // The battle layer while it exists (set by the battle, cleared by its destructor).
    GameLayerBase* battleLayer = nullptr;
    // The main menu while it exists.
    GameLayerBase* mainMenuLayer = nullptr;
    // The open daily-login window, or null; it clears this when it closes.
    engine::Node* dailyLoginLayer = nullptr;
    engine::Node* suggestionWindow = nullptr;
    engine::Node* interactionMissionWindow = nullptr;
    engine::Node* feedbackWindow = nullptr;
    engine::Node* exchangeCodeWindow = nullptr;
    // The main menu opened the news window once this run (it opens only at the first visit).
    bool newsShown = false;
};
