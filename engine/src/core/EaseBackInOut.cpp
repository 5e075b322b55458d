/*
 * Eases an inner action with a pull back at the start and an overshoot at the end; the curve is
 * its own mirror, so reverse keeps the type.
 */
#include "engine/core/EaseBackInOut.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseBackInOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBackInOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kOvershoot * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    // Shifting u to -1..0 lets the second half reuse the cubic. At t = 0.5, u = -1 gives -0.5 + 1
    // = 0.5, where the first half also ends.
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

EaseBackInOut* EaseBackInOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackInOut::create(r) : nullptr;
}

}  // namespace engine
