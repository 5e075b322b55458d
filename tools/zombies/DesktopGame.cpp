/*
 * Ties the clock, the script and the recorder into the game's run loop through a frame callback
 * set in the constructor, and writes the dump when the application ends. Each of the three may be
 * absent. onFrame keeps the frame count and the last time, from which applicationWillTerminate
 * works out the figures for the dump and the recording.
 */
#include "zombies/DesktopGame.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/InputRouter.h"
#include "ui/UiGallery.h"
#include "zombies/GameTimeClock.h"
#include "zombies/StateDump.h"

namespace {
constexpr const char* kModule = "zombies";
}

DesktopGame::DesktopGame(const GameOptions& options, GameBootOptions boot)
    : GameApplication(std::move(boot)), options_(options) {
    setFrameCallback([this](std::uint64_t frame, double time) { onFrame(frame, time); });
}

DesktopGame::~DesktopGame() = default;

bool DesktopGame::applicationDidFinishLaunching() {
    // The observer goes in before the base class boots, so input during the boot can be recorded
    // too. It is attached only here: a recorder set after the launch would get no input.
    if (recorder_)
        getInputRouter()->setObserver(
            [this](const engine::InputRouter::Input& in) { recorder_->record(in); });
    if (!GameApplication::applicationDidFinishLaunching()) return false;
    if (!options_.gallery) return true;
    // The gallery stands in for the game's scenes; the boot before it loaded what they share.
    engine::Scene* gallery = UiGallery::createScene();
    if (!gallery) {
        engine::log(engine::LogLevel::Error, kModule, "the UI gallery cannot be built: see the lines above");
        return false;
    }
    engine::Director::getInstance()->replaceScene(gallery);
    return true;
}

void DesktopGame::applicationDidEnterBackground() {
    if (recorder_) recorder_->recordApp(true);
    GameApplication::applicationDidEnterBackground();
}

void DesktopGame::applicationWillEnterForeground() {
    if (recorder_) recorder_->recordApp(false);
    GameApplication::applicationWillEnterForeground();
}

void DesktopGame::onFrame(std::uint64_t frame, double time) {
    framesRun_ = frame;
    lastTime_ = time;
    // Clock and recorder move first, so that script steps run with this frame's time and their
    // input is filed under this frame.
    if (clock_) clock_->setGameTime(time);
    if (recorder_) recorder_->setFrame(frame);
    if (runner_) {
        runner_->onFrame(frame, time);
        // Only a headless run without a frame or time limit ends with its script; with frames set
        // to 600, finishing the script changes nothing here. A failed script does not end the run
        // at this point either.
        if (runner_->isFinished() && !runner_->hasFailed() && options_.frames == 0 && options_.seconds <= 0 &&
            options_.headless)
            ScriptRunner::endAfterThisFrame();
    }
    // Input arriving from now on (the window's events) belongs to the next frame.
    if (recorder_) recorder_->setFrame(frame + 1);
    // Headless frames take no time; server replies on loopback need a little.
    if (options_.headless && !options_.offline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // From here the value counts completed frames: after frame 41 it is 42.
    framesRun_ = frame + 1;
}

void DesktopGame::applicationWillTerminate() {
    // The end lies one frame step after the last callback: 2.0 s with a step of 0.5 s gives 2.5 s.
    const double time = lastTime_ + engine::Director::getInstance()->getDeltaTime();
    if (clock_) clock_->setGameTime(time);
    if (!options_.dumpPath.empty()) {
        std::ofstream out(options_.dumpPath, std::ios::binary | std::ios::trunc);
        out << StateDump::build(framesRun_, framesRun_ > 0 ? time : 0.0).dump(2) << "\n";
        // The stream keeps its error state, so this one test after the flush also catches a file
        // that did not open or a write that failed.
        dumpWritten_ = static_cast<bool>(out.flush());
        if (!dumpWritten_)
            engine::log(engine::LogLevel::Error, kModule, "cannot write the dump %s",
                        options_.dumpPath.c_str());
    }
    if (recorder_) recorder_->finish(framesRun_);
}
