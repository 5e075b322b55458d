#pragma once
// TransitionScene: a scene that shows the change from the running scene to another over a
// duration. Run it with Director::replaceScene(transition).
//
// Hooks: when the transition starts, the outgoing scene gets onExitTransitionDidStart and the
// incoming scene onEnter; when it finishes, the outgoing scene gets onExit (and cleanup when the
// director cleans up), and the incoming scene onEnterTransitionDidFinish. Touch dispatching is off
// while it runs.
//
// Subclasses animate in onEnter (calling TransitionScene::onEnter first) and draw in draw(). The
// base draws the outgoing scene, then the incoming one, and finishes by itself after the duration;
// a subclass that finishes from its own actions calls setFinishesByItself(false) and then finish().

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    /// Ends the transition: the incoming scene replaces this one in the same frame's scene change.
    /// Calling it again does nothing.
    void finish();
    bool isFinished() const { return finished_; }

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    /// Draw the incoming scene over the outgoing one (default) or below it.
    void setInSceneOnTop(bool onTop) { inSceneOnTop_ = onTop; }
    bool isInSceneOnTop() const { return inSceneOnTop_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;

protected:
    /// false: the subclass calls finish() itself.
    void setFinishesByItself(bool value) { finishesByItself_ = value; }

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    bool inSceneOnTop_ = true;
    bool finishesByItself_ = true;
    bool finished_ = false;
    bool cleanupOutScene_ = true;
};

}  // namespace engine
