#pragma once

#include <nlohmann/json.hpp>

#include <vector>

// What the state report reads from the controller and the save record.
class GameState {
public:
    // The game has launched (the save record and the tables may be read).
    static bool isBooted();
    static bool isGallery();
    static void setGallery(bool gallery);

    // The scene of the battle running now (0 when none was built).
    static int battleSceneId();
    // Open scenes: 1 and 11 always, and every scene with a running timed unlock.
    static std::vector<int> openScenes();
    // Steps of the multiplier-unlock table unlocked so far.
    static int unlockedWeaponSteps();
    // The loading gates and the account, as the dump shows them.
    static nlohmann::json clientSummary();
    // The controller's fields that decide what happens next (gates, flags, running time).
    static nlohmann::json controllerMaterial();
};
