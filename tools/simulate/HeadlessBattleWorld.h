#pragma once

#include <memory>
#include <string>

#include "engine/core/RefPtr.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine
class GameScene;

// The world the real battle runs in without a window or a sound: the package's pictures, strings
// and settings loaded through a small software renderer that never draws, the writable folder, the
// director at the fixed step. The simulator and the verifier build their battles in it, so both
// play the game's own battle and nothing beside it.
class HeadlessBattleWorld {
public:
    // Loads the package at `resources` with `dataFolder` as the writable folder, for a frame of
    // `frameWidth` x `frameHeight` (the design is fitted into it as the game fits it). False, with a
    // log line naming `module`, when the package or the renderer is missing.
    bool prepare(const std::string& resources, const std::string& dataFolder, const char* module,
                 int frameWidth = 1024, int frameHeight = 768);
    // Draws every frame offscreen at the frame's size, as the headless game does (for measuring
    // what drawing costs); set before prepare.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    // Builds the battle of `sceneId` (with the mini games it opens) and runs it as the director's
    // scene: the battle layer, or null with a log line.
    GameScene* enterBattle(int sceneId, const char* module);

    HeadlessBattleWorld();
    ~HeadlessBattleWorld();
    HeadlessBattleWorld(const HeadlessBattleWorld&) = delete;
    HeadlessBattleWorld& operator=(const HeadlessBattleWorld&) = delete;

private:
    std::string resources_;
    bool drawing_ = false;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::RefPtr<engine::Scene> scene_;
};
