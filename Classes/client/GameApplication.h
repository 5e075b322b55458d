#pragma once

#include "client/GameBoot.h"
#include "engine/platform/Application.h"

// The desktop application object: the engine's run loop (window or headless) around the one boot
// sequence. Its launch hook is GameBoot::launch with the frame size of the run; background and
// foreground go to GameBoot; runGame() ends with GameBoot::shutdown() and answers the exit status.
class GameApplication : public engine::Application {
public:
    explicit GameApplication(GameBootOptions options) : options_(std::move(options)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { GameBoot::enterBackground(); }
    void applicationWillEnterForeground() override { GameBoot::enterForeground(); }

    // Runs until the player leaves, the window closes or the run's limit is reached; then writes
    // everything and answers 0, or 1 when the game could not start.
    int runGame(const engine::RunOptions& run);

    const GameBootOptions& getBootOptions() const { return options_; }

private:
    GameBootOptions options_;
};
