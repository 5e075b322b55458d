#pragma once

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "zombies/GameBoot.h"
#include "zombies/GameOptions.h"
#include "zombies/InputRecorder.h"
#include "zombies/ScriptRunner.h"

class GameTimeClock;

// The desktop game on the engine's application loop: launches the game, forwards the lifecycle,
// and per frame moves the run's clock, plays the script and records the input.
class DesktopGame : public engine::Application {
public:
    DesktopGame(const GameOptions& options, BootSettings boot);
    ~DesktopGame() override;

    // Takes the script to play (null: none) and the recorder (null: none), and the clock that
    // follows game time (null: the system clock).
    void setScript(std::unique_ptr<ScriptRunner> runner) { runner_ = std::move(runner); }
    void setRecorder(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }
    void setClock(GameTimeClock* clock) { clock_ = clock; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    ScriptRunner* getRunner() const { return runner_.get(); }
    // False when the dump at exit could not be written.
    bool isDumpWritten() const { return dumpWritten_; }

private:
    void onFrame(std::uint64_t frame, double time);

    GameOptions options_;
    BootSettings boot_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<InputRecorder> recorder_;
    GameTimeClock* clock_ = nullptr;
    std::uint64_t framesRun_ = 0;
    double lastTime_ = 0.0;
    bool dumpWritten_ = true;
};
