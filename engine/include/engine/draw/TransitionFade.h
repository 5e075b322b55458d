#pragma once
// A scene change through a colour: the outgoing scene fades to the colour over the first half,
// the incoming scene fades in from it over the second half. The game uses 1.1 s through black.

#include "engine/core/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    using TransitionScene::initWithDuration;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void update(float dt) override;
    void draw() override;
    /// 0 at the start, 1 at the end.
    float getProgress() const;

private:
    Color3B color_;
    float elapsed_ = 0.0f;
};

}  // namespace engine
