#pragma once

#include <string>
#include <vector>

// Which scenes a special zombie of the help documents appears in. Its scene list is a
// comma-separated text of scene numbers, or "0" for every scene; empty items are skipped.
class SpecialZombieScenes {
public:
    // True when `scene` (1 to `sceneCount`) is in `list`. An empty list holds no scene.
    static bool contains(const std::string& list, int scene, int sceneCount);
    // True when the list is "0": every scene.
    static bool everyScene(const std::string& list);
    // The scenes of 1 to `sceneCount` the list holds, in ascending order.
    static std::vector<int> scenes(const std::string& list, int sceneCount);
};
