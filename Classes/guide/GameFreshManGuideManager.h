#pragma once

#include <functional>

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

// Shows each newcomer-guide step once per player: the step's shown flag in the save is set when
// it is shown and saved when its box is closed. One guide at a time; a request while one is open
// is ignored and leaves its flag unset. Main thread only.
class GameFreshManGuideManager {
public:
    static GameFreshManGuideManager* getInstance();

    // The font of the guide's words: the notices' black font.
    static constexpr const char* kTextFont = "Font/HanYiYaYa.TTF";
    static constexpr float kTextSize = 26.0f;

    // Shows step `step`'s box on `layer` at `node`'s z-order + 10000: the introduction box of step
    // 11 (the scale game) or 12 (the lucky wheel); any other step's text in a guide box that holds
    // `layer` still until its button closes it. False when the step was shown already, a guide is
    // running or the step has no text.
    bool playFreshManGuide(int step, engine::Node* layer, engine::Node* node);

    // The text of a step as a label: 26 points in the notice font, as wide as its longest line,
    // its lines left-aligned. Null when the step has no text.
    engine::LabelTTF* getFreshManGuideTextContent(int step);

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
    bool textsLoaded_ = false;  // the texts were read (by the loading scene, or here on first use)
    int step_ = 14;
};
