#pragma once
// The application frame: subclass Application, create one instance, call run().
//
//   class Game : public engine::Application {
//       bool applicationDidFinishLaunching() override { /* first scene */ return true; }
//       void applicationDidEnterBackground() override { ... }
//       void applicationWillEnterForeground() override { ... }
//   };
//   int main(int argc, char** argv) { Game game; return game.run(options); }
//
// run() opens an SDL window (frame size, show-all letterboxing onto the director's design size)
// or, headless, an offscreen renderer (accelerated through EGL where available, else software),
// and drives Director::mainLoop: windowed with the real clock (delta clamped to
// Director::MAX_FRAME_TIME, paced to the animation interval), headless at the fixed 1/60 s step
// for a number of frames or seconds of game time. Window events: mouse and fingers become
// touches, Escape / AC_BACK the back key, typed text goes to the text-input dispatcher, and
// minimising or losing focus calls applicationDidEnterBackground (restoring calls
// applicationWillEnterForeground).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/draw/Renderer.h"

namespace engine {

class InputRouter;

struct RunOptions {
    bool headless = false;
    /// Stop after this many frames (0: no limit).
    std::uint64_t frames = 0;
    /// Stop after this much game time in seconds (0: no limit).
    double seconds = 0.0;
    /// Write the last frame as PNG here when the run ends.
    std::string screenshotPath;
    int frameWidth = 1024;
    int frameHeight = 768;
    /// The window title; the application names itself.
    std::string title;
    RenderBackend backend = RenderBackend::Auto;
    /// A window normally steps by the measured frame time; with this it steps by the fixed 1/60 s
    /// (still paced to the animation interval), so a session plays exactly as a headless replay of
    /// its input does. Headless runs always use the fixed step.
    bool fixedStepInWindow = false;
    /// Headless frames are drawn only when something reads them (a screenshot); with this every
    /// frame is drawn, as in a window (to measure drawing, or to watch a renderer's faults).
    bool drawEveryFrame = false;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application (the last one constructed), or null.
    static Application* getInstance();

    /// Called once the renderer exists and the director is ready; false ends run() with 1.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    /// Called once when the run loop has ended, while the last scene is still running and before
    /// the director tears the scenes down (a state report at exit reads it here).
    virtual void applicationWillTerminate() {}

    /// Runs until the director ends, the window closes or the frame / time limit is reached.
    /// Returns 0, or 1 when the renderer could not be created or launching failed.
    int run(const RunOptions& options);

    /// Goes to the background (calls the hook once until the next foreground call).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

    /// Called before every frame with its number (from 0) and the game time so far; automation
    /// injects input and checkpoints here.
    void setFrameCallback(std::function<void(std::uint64_t frame, double time)> callback) {
        frameCallback_ = std::move(callback);
    }
    /// Writes the frame being drawn now (headless: the last one, drawn now if it was skipped) as PNG.
    bool takeScreenshot(const std::string& path);

    Renderer* getRenderer() const { return renderer_.get(); }
    InputRouter* getInputRouter() const { return input_.get(); }
    const RunOptions& getOptions() const { return options_; }

private:
    bool createRenderer();
    bool pumpEvents();  // false when the window asked to close
    void destroyRenderer();
    std::unique_ptr<Renderer> createGlesForWindow(void* sdlWindow);

    RunOptions options_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputRouter> input_;
    void* window_ = nullptr;     // SDL_Window
    void* glContext_ = nullptr;  // SDL_GLContext of the GLES2 backend in a window
    bool inBackground_ = false;
    std::function<void(std::uint64_t, double)> frameCallback_;
};

}  // namespace engine
