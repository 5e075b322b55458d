#pragma once

#include <string>
#include <vector>

#include "client/PackageArt.h"
#include "data/TableCheck.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Scene.h"

// The loading scene's worker: asks the server for the resource version, the server data and the
// promoted applications, loads the local data in a fixed order (LoadLocal), shows the loading
// curtain, and once the five gates are open (resource check, login reply, animations registered,
// the curtain's runner across, the scene entered) opens the curtain and switches to the main menu.
class GameLoadResScene : public engine::Scene {
public:
    // The sprite-sheet list of the package.
    static constexpr const char* kPlistListDocument = PackageArt::kSheetListDocument;
    // The curtain's z-order on the loading scene.
    static constexpr int kCurtainZOrder = 100;
    // Game seconds the loading scene waits for the server once its own work is done; after that it
    // goes on without it (a server that accepts and never answers would otherwise hold the player
    // here until the network's read time-out). 0.8 s keeps the main menu within 5 s of the
    // start however the server fails; its replies are still taken when they come, and a resource
    // update not asked for in time is asked for again at the next start. A resource download in
    // progress is never cut short.
    static constexpr float kServerWaitSeconds = 0.8f;

    static GameLoadResScene* create() {
        return engine::createWith<GameLoadResScene>([](GameLoadResScene& scene) { return scene.init(); });
    }

    // A ZombiesScene with tag SceneTagLoadRes holding a new GameLoadResScene (z 0).
    static engine::Scene* CreateLoadResScene();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // The local loading steps in their order. Only an unreadable sprite-sheet list stops them;
    // false when anything failed (a table that fails its check among them).
    bool LoadLocal();
    // Reads the sprite-sheet list into the process-wide list; false (logged) when it cannot be read.
    static bool LoadPlistConfigFile();

    // The end of the curtain's opening: switch to the main menu.
    void callfuncCompletedLoading();

    bool isAnimationsRegistered() const { return animationsRegistered; }
    bool isEntered() const { return entered; }
    // All five gates are open.
    bool gatesOpen() const;
    // The three local gates are open (animations, the curtain's runner, the scene entered), and no
    // notice of damaged package files waits for the player.
    bool localGatesOpen() const;

    // The package file whose absence makes loading impossible, when that happened ("" otherwise).
    static const std::string& fatalFile();
    // The faults the table checks found during the last loading (file, row, column, message).
    static const std::vector<TableProblem>& tableFaults();

private:
    bool animationsRegistered = false;
    bool entered = false;
    bool closing_ = false;
    float waitedForServer_ = 0.0f;
};
