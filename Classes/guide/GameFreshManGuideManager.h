#pragma once

#include <functional>

namespace engine {
class Node;
}

// Shows each newcomer-guide step once per player: the step's shown flag in the save is set when
// it is shown and saved when its box is closed. One guide at a time; a request while one is open
// is ignored and leaves its flag unset. Main thread only.
class GameFreshManGuideManager {
public:
    static GameFreshManGuideManager* getInstance();

    // Shows the introduction box of step 11 (the scale game) or 12 (the lucky wheel) on `layer`
    // at `node`'s z-order + 10000. False when the step was shown already, a guide is running or
    // the step has no box.
    bool playFreshManGuide(int step, engine::Node* layer, engine::Node* node);

    bool isGuideRunning() const { return running_; }
    int getCurrentStep() const { return step_; }
    bool isShown(int step) const;

    // The box went away.
    void guideFinished();
    // Forgets a running guide (a scene torn down under its box).
    void reset();

private:
    GameFreshManGuideManager() = default;
    bool running_ = false;
    int step_ = 14;
};
