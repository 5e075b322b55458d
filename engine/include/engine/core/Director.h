#pragma once
// Director: runs scenes and frames.
//
// One frame, mainLoop(dt), in this fixed order (input has already been dispatched by the platform
// before it is called):
//   1. unless stopped or paused: the action manager steps every running action by dt;
//   2. unless stopped or paused: the scheduler runs per-frame updates (by priority), then interval
//      callbacks (timers);
//   3. main-thread tasks queued from other threads (HTTP replies), also while stopped or paused;
//   4. a scene change requested with run/replace/push/pop takes effect: the old scene exits
//      (onExitTransitionDidStart, onExit, and cleanup when it is not kept on the stack), then the
//      new one enters (onEnter, onEnterTransitionDidFinish); a transition scene enters the
//      incoming scene itself;
//   5. unless stopped: drawing, when a frame renderer is set: beginFrame, running scene visit(),
//      endFrame (with drawing on demand the frame is left undrawn until drawStaleFrame);
//   6. the autorelease pool is drained.
// A scene change requested before the first frame therefore shows in the first frame.
//
// Headless runs and tests call mainLoop with a fixed step (1/60 s); the windowed loop measures the
// real frame time with Clock::monotonic and clamps it.

#include <cstdint>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace engine {

class ActionManager;
class FrameRenderer;
class KeypadDispatcher;
class Node;
class Scene;
class Scheduler;
class TextInputDispatcher;
class TouchDispatcher;

class Director {
public:
    /// The fixed step of headless runs and tests.
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
    /// The longest frame a windowed loop hands to mainLoop (longer gaps are clamped).
    static constexpr float MAX_FRAME_TIME = 0.25f;
    /// A measured frame time made safe for mainLoop: negative becomes 0, long gaps MAX_FRAME_TIME.
    static float clampFrameTime(double seconds) {
        return seconds < 0.0 ? 0.0f
                             : (seconds > MAX_FRAME_TIME ? MAX_FRAME_TIME : static_cast<float>(seconds));
    }

    static Director* getInstance();

    // ---- scenes ------------------------------------------------------------------------------
    /// Starts the first scene (the stack must be empty).
    void runWithScene(Scene* scene);
    /// Replaces the running scene (cleaned up) with `scene` at the next frame.
    void replaceScene(Scene* scene);
    /// Suspends the running scene (kept on the stack, not cleaned up) and runs `scene`.
    void pushScene(Scene* scene);
    /// Goes back to the scene below; popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// The scene that will run from the next scene change, or null.
    Scene* getNextScene() const { return nextScene_.get(); }
    std::size_t getSceneCount() const { return sceneStack_.size(); }
    /// True while the coming scene change cleans up the outgoing scene (replace and pop).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // ---- frames ------------------------------------------------------------------------------
    /// Runs one frame of `dt` seconds (see the order above).
    void mainLoop(float dt);
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    /// Stopping freezes actions, updates and drawing until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Pausing freezes actions and updates but keeps drawing.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Asks the run loop to finish; the scenes are torn down at the next frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    /// On demand, mainLoop leaves its frame undrawn and drawStaleFrame draws the latest one when
    /// something reads the picture. A headless run that nothing watches spends most of its time
    /// drawing otherwise; drawing changes no game state, so both ways play the same.
    void setDrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }
    bool isDrawOnDemand() const { return drawOnDemand_; }
    /// Draws the running scene as the latest frame left it, when that frame was not drawn; call it
    /// before reading the frame's pixels. Does nothing when the latest frame was drawn.
    void drawStaleFrame();
    /// True when the latest frame was played but not drawn.
    bool isFrameStale() const { return frameStale_; }

    void setFrameRenderer(FrameRenderer* renderer) { frameRenderer_ = renderer; }
    FrameRenderer* getFrameRenderer() const { return frameRenderer_; }

    // ---- sizes -------------------------------------------------------------------------------
    /// The design resolution in points (the game uses 1024 x 768).
    void setDesignResolutionSize(float width, float height);
    /// Design size in points.
    Size getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return winSize_ * contentScaleFactor_; }
    /// With the show-all policy the whole design area is visible.
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    /// The window's size in pixels (set by the platform; informative for the game's screen fitting).
    void setFrameSize(const Size& size) { frameSize_ = size; }
    Size getFrameSize() const { return frameSize_; }
    /// Texture pixels per point: a texture w pixels wide is w / factor points wide.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // ---- services ----------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }
    TextInputDispatcher* getTextInputDispatcher() const { return textInputDispatcher_; }

    /// Tears down every scene (exit and cleanup), clears schedules, actions, delegates and the
    /// pool, and restores default settings. Tests call it between cases.
    void reset();

private:
    friend class SingletonScope;  // a scope's director goes with its scope
    Director();
    ~Director();
    void applyNextScene();
    void teardownScenes();
    void drawFrame();

    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    TouchDispatcher* touchDispatcher_;
    KeypadDispatcher* keypadDispatcher_;
    TextInputDispatcher* textInputDispatcher_;
    FrameRenderer* frameRenderer_ = nullptr;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    bool endRequested_ = false;
    bool drawOnDemand_ = false;
    bool frameStale_ = false;
    std::uint64_t totalFrames_ = 0;
    float deltaTime_ = 0.0f;
    Size winSize_{1024.0f, 768.0f};
    Size frameSize_{1024.0f, 768.0f};
    float contentScaleFactor_ = 1.0f;
};

}  // namespace engine
