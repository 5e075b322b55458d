#include "engine/draw/TransitionFade.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createWith<TransitionFade>(
        [&](TransitionFade& t) { return t.initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // Entering again restarts the fade from the beginning.
    elapsed_ = 0.0f;
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
}

float TransitionFade::getProgress() const {
    const float d = getDuration();
    // A duration of zero or less counts as finished, which also avoids the division.
    return d <= 0.0f ? 1.0f : std::clamp(elapsed_ / d, 0.0f, 1.0f);
}

void TransitionFade::draw() {
    const float p = getProgress();
    Scene* shown = p < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit();
    Renderer* renderer = Renderer::current();
    if (!renderer) return;
    // Rises from 0 to 1 and falls back. At a progress of 0.25 or 0.75 the cover is 0.5, which the
    // rounding below turns into an alpha of 128.
    const float cover = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(win.width, 0), Vec2(0, win.height),
                             Vec2(win.width, win.height)};
    renderer->drawSolidQuad(corners, Color4B(color_, static_cast<std::uint8_t>(cover * 255.0f + 0.5f)),
                            BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
