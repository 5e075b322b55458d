#include "engine/core/TransitionScene.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

namespace {
const char* const kFinishKey = "TransitionScene.finish";
}

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createWith<TransitionScene>(
        [&](TransitionScene& transition) { return transition.initWithDuration(duration, scene); });
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (scene == nullptr) {
        log(LogLevel::Error, "TransitionScene", "no incoming scene: check the scene's create()");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration < 0.0f ? 0.0f : duration;
    inScene_ = scene;
    outScene_ = Director::getInstance()->getRunningScene();
    // With nothing running yet, an empty scene stands in as the outgoing one, so the later calls
    // on outScene_ have a target.
    if (!outScene_) outScene_ = Scene::create();
    if (inScene_ == outScene_) {
        log(LogLevel::Error, "TransitionScene",
            "the incoming scene is the running scene: create a new scene");
        return false;
    }
    return true;
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setDispatchEvents(false);
    // Kept now because cleanup() needs it later to decide whether the outgoing scene is cleaned up
    // as well.
    cleanupOutScene_ = director->isSendCleanupToScene();
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    if (finishesByItself_) scheduleOnce([this](float) { finish(); }, duration_, kFinishKey);
}

void TransitionScene::finish() {
    // A second call returns here, so the Director is asked to replace the scene once per
    // transition.
    if (finished_) return;
    finished_ = true;
    unschedule(kFinishKey);
    inScene_->setVisible(true);
    outScene_->setVisible(false);
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    outScene_->onExit();
    outScene_->setVisible(true);  // it may come back (a pushed scene)
    // The incoming scene was entered in onEnter(). After finish() it stays entered and only learns
    // that the transition is over; otherwise it is exited here to balance that call.
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_) outScene_->cleanup();
    // Cut short by another scene change: the incoming scene never ran, so its actions must not
    // keep its nodes alive.
    if (!finished_) inScene_->cleanup();
}

void TransitionScene::draw() {
    // The scene visited last is drawn over the other one.
    Scene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    Scene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    first->visit();
    second->visit();
}

}  // namespace engine
