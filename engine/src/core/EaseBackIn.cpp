/*
 * Eases an inner action along a cubic that first pulls back below 0; the reversed inner action
 * gets EaseBackOut, the mirror of this curve.
 */
#include "engine/core/EaseBackIn.h"

#include <cmath>

#include "engine/core/EaseBackOut.h"

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseBackIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

// The ends are pinned, but values between may be negative: t = 0.5 gives 0.25 * (1.35079 -
// 1.70158), about -0.088.
float EaseBackIn::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

EaseBackIn* EaseBackIn::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}

}  // namespace engine
