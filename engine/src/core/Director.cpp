#include "engine/core/Director.h"

#include "engine/core/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SingletonScope.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their scheduler.
    static ScopedSlot<Director*> slot;
    return &slot.instance([] { return new Director(); });
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()),
      textInputDispatcher_(new TextInputDispatcher()) {}

// The process director is never destroyed; a singleton scope's is, when its battle ends. Its scenes
// go first, while the scheduler and the action manager their nodes point at are still alive.
Director::~Director() {
    teardownScenes();
    delete textInputDispatcher_;
    delete keypadDispatcher_;
    delete touchDispatcher_;
    delete actionManager_;
    delete scheduler_;
}

// ---- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogLevel::Error, "Director", "runWithScene with a null scene: check the scene's create()");
        return;
    }
    if (!sceneStack_.empty()) {
        log(LogLevel::Error, "Director", "runWithScene while a scene runs: use replaceScene instead");
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogLevel::Error, "Director", "replaceScene with a null scene: check the scene's create()");
        return;
    }
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    if (scene == sceneStack_.back().get()) {
        log(LogLevel::Warn, "Director", "replaceScene with the scene already running: nothing to do");
        return;
    }
    sendCleanupToScene_ = true;
    // The stack drops the old scene here, but runningScene_ still holds it if it is on screen,
    // until the switch.
    sceneStack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        log(LogLevel::Error, "Director", "pushScene with a null scene: check the scene's create()");
        return;
    }
    // The covered scene stays on the stack and may return, so it exits without cleanup.
    sendCleanupToScene_ = false;
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    sceneStack_.pop_back();
    // With no scene left to show, popping the last one ends the run instead of scheduling a
    // switch.
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

void Director::popToRootScene() {
    if (sceneStack_.size() <= 1) return;
    // Scenes between the root and the top are already off screen: clean them up now.
    while (sceneStack_.size() > 2) {
        // Holds the scene past the erase so that cleanup() can still run on it. With root, A, B
        // and top, B goes first, then A, and popScene() then removes top.
        RefPtr<Scene> middle = sceneStack_[sceneStack_.size() - 2];
        sceneStack_.erase(sceneStack_.end() - 2);
        middle->cleanup();
    }
    popScene();
}

void Director::applyNextScene() {
    if (!nextScene_) return;
    // Taken out before any callback runs, so a scene change requested by onEnter or onExit is kept
    // for the next frame and not overwritten here.
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_ = nullptr;
    // Keeps the outgoing scene alive to the end of this method; runningTransition points into it
    // and is read after runningScene_ changes.
    RefPtr<Scene> previous = runningScene_;
    auto* runningTransition = dynamic_cast<TransitionScene*>(previous.get());
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;

    // A transition takes over the outgoing scene and exits it itself when it ends.
    if (previous && !nextIsTransition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        // Set by replace and pop, cleared by push, so a scene that was merely covered keeps its
        // state.
        if (sendCleanupToScene_) previous->cleanup();
    }
    // Assigned before onEnter, so code called from there already sees the new scene as the running
    // one.
    runningScene_ = next;
    // The incoming scene of a transition has already entered.
    const bool alreadyEntered = runningTransition != nullptr && runningTransition->getInScene() == next.get();
    if (!alreadyEntered) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::teardownScenes() {
    nextScene_ = nullptr;
    if (runningScene_) {
        // The member is emptied before the callbacks, while this local reference keeps the scene
        // alive through them.
        RefPtr<Scene> running = std::move(runningScene_);
        runningScene_ = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    std::vector<RefPtr<Scene>> stack;
    // Swapped out first, so the loop is unaffected if a cleanup() changes the scene stack.
    stack.swap(sceneStack_);
    for (auto& scene : stack) scene->cleanup();
}

// ---- frames ----------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (endRequested_) {
        if (runningScene_ || !sceneStack_.empty()) teardownScenes();
        AutoreleasePool::getInstance().clear();
        return;
    }
    ++totalFrames_;
    deltaTime_ = dt;
    if (animating_ && !paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);  // updates, timers, then main-thread tasks
    } else {
        scheduler_->runMainThreadTasks();
    }
    applyNextScene();
    if (animating_ && frameRenderer_ != nullptr && runningScene_) {
        if (drawOnDemand_)
            frameStale_ = true;
        else
            drawFrame();
    }
    AutoreleasePool::getInstance().clear();
}

void Director::drawFrame() {
    frameStale_ = false;
    frameRenderer_->beginFrame();
    runningScene_->visit();
    frameRenderer_->endFrame();
}

void Director::drawStaleFrame() {
    if (!frameStale_) return;
    if (frameRenderer_ == nullptr || !runningScene_) {
        frameStale_ = false;
        return;
    }
    // The pool is left to the end of the frame: the caller may hold objects made this frame.
    drawFrame();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        log(LogLevel::Error, "Director", "animation interval %f ignored: give a positive number of seconds",
            seconds);
        return;
    }
    animationInterval_ = seconds;
}

// ---- sizes -----------------------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) {
        log(LogLevel::Error, "Director", "design resolution %gx%g ignored: both sides must be positive",
            width, height);
        return;
    }
    winSize_ = Size(width, height);
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0.0f) {
        log(LogLevel::Error, "Director", "content scale factor %g ignored: it must be positive", factor);
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::reset() {
    teardownScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->clearMainThreadTasks();
    scheduler_->setTimeScale(1.0f);
    touchDispatcher_->resetTouches();
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();
    textInputDispatcher_->removeDelegate(textInputDispatcher_->getAttachedDelegate());
    AutoreleasePool::getInstance().clear();
    sendCleanupToScene_ = false;
    frameRenderer_ = nullptr;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    paused_ = false;
    endRequested_ = false;
    drawOnDemand_ = false;
    frameStale_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0.0f;
    winSize_ = Size(1024.0f, 768.0f);
    frameSize_ = Size(1024.0f, 768.0f);
    contentScaleFactor_ = 1.0f;
}

}  // namespace engine
