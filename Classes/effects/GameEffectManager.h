#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Animate;
class Node;
}  // namespace engine
class GameLayerBase;

// Builds frame animations from sprite-sheet frame names and plays the loading curtain: two halves
// of the loading picture with a crack between them and a runner that crosses the screen, which
// split open when the loading work is done and then hand over to the next screen.
// One process-wide instance. Main thread only.
class GameEffectManager : public engine::Ref {
public:
    // Tags of the curtain's parts (also the z-order of the pictures).
    static constexpr int kTagMask = -1;
    static constexpr int kTagTop = 1;
    static constexpr int kTagBottom = 2;
    static constexpr int kTagCrack = 3;
    static constexpr int kTagRunner = 4;
    // The runner's frames and the time each one shows.
    static constexpr int kRunnerFrames = 3;
    static constexpr float kRunnerFrameSeconds = 0.4f;
    static constexpr float kRunnerCrossSeconds = 2.2f;

    static GameEffectManager* getInstance();

    // Once per process; a second call answers false.
    virtual bool init();

    // Frames format(1) .. format(count) from the sprite-frame cache, `delay` seconds each; null when
    // the format is empty or a frame is missing.
    virtual engine::Animate* getAnimateWithPlistResData(const char* format, int count, float delay);

    // Shows the curtain on `parent` at `zOrder` and remembers `onDone`, which runs once the curtain
    // has opened again (callFuncPlayTransitionAnimation).
    virtual void excuteFuncAfterTransitionAnimation(std::function<void()> onDone, engine::Node* parent,
                                                    int zOrder);
    // Opens the curtain: the crack goes, a flash, the halves move off screen, and 0.3 s later the
    // remembered function runs. Does nothing without a curtain.
    void callFuncPlayTransitionAnimation();
    virtual void callFuncExcuteFunc();

    // Scale from `start` to `endScale` while fading from `start` x 255 to `endOpacity` x 255 in
    // `duration` (exponential ease-in); with a callback, wait `duration` once more and call it.
    void excuteActionModelA(engine::Node* node, float duration, float start, float unused, float endScale,
                            float endOpacity, std::function<void()> callback = nullptr);

    // The runner has crossed the screen.
    bool isLoadingAnimDone() const { return loadingAnimDone; }
    GameLayerBase* getTransitionLayer() const { return transitionLayer_.get(); }

    // Forgets the curtain and the init flag (tests).
    void resetForTests();

private:
    GameEffectManager() = default;
    void addCurtainHalf(const char* frame, int tag);
    void addCrack();
    void addRunner();

    engine::RefPtr<GameLayerBase> transitionLayer_;
    std::function<void()> onDone_;
    bool loadingAnimDone = false;
    bool initialised_ = false;
};
