#pragma once

#include <memory>
#include <string>

#include "client/GameApplication.h"
#include "zombies/GameOptions.h"
#include "zombies/InputRecorder.h"
#include "zombies/ScriptRunner.h"

class GameTimeClock;

// The desktop game: the game's application object (the one boot sequence on the engine's run
// loop) plus what the command line adds: per frame it moves the run's clock, plays the script and
// records the input; at the end it writes the state dump while the last scene still runs.
class DesktopGame : public GameApplication {
public:
    DesktopGame(const GameOptions& options, GameBootOptions boot);
    ~DesktopGame() override;

    // The script to play, the recorder, and the clock that follows game time (each may be null).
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
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<InputRecorder> recorder_;
    GameTimeClock* clock_ = nullptr;
    std::uint64_t framesRun_ = 0;
    double lastTime_ = 0.0;
    bool dumpWritten_ = true;
};
