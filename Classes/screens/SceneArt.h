#pragma once

#include <string>

// The pictures, fonts and names of a scene, by scene number (1 = first scene).
class SceneArt {
public:
    static std::string menuIcon(int sceneId);
    static std::string background(int sceneId);
    // The half-body picture of the scene's boss; "" when the scene has none.
    static std::string bossHalfBody(int sceneId);
    static std::string sceneName(int sceneId);
    static const char* nameFont(int sceneId);
    // The scene table's row count.
    static int sceneCount();
};
