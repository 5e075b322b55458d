/*
 * Eases an inner action along a cubic that overshoots 1 before settling; the reversed inner action
 * gets EaseBackIn, the mirror of this curve.
 */
#include "engine/core/EaseBackOut.h"

#include <cmath>

#include "engine/core/EaseBackIn.h"

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseBackOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kOvershoot;
    // u runs from -1 to 0, measured back from the end, so the cubic term vanishes at t = 1. For t
    // = 0.5 the result is about 1.088.
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}

}  // namespace engine
