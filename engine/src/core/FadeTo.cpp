#include "engine/core/FadeTo.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createWith<FadeTo>([&](FadeTo& action) { return action.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start value is read here rather than at creation, so a clone, which carries just
    // duration and end value, fades from its own target's opacity.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 200 to 100, t = 0.25 gives 175. The result is clamped, not t, so an overshoot within
    // 0..255 survives.
    const float value = from_ + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

FadeTo* FadeTo::reverse() const {
    return static_cast<FadeTo*>(ActionInterval::reverse());
}

}  // namespace engine
