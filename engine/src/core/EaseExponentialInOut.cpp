/*
 * Eases an inner action with exponential acceleration, then deceleration; the halves mirror each
 * other, so reverse keeps this type.
 */
#include "engine/core/EaseExponentialInOut.h"

#include <cmath>

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseExponentialInOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseExponentialInOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // u = 1 marks the midpoint, where both formulas give 0.5. For t = 0.25, u = 0.5 and the result
    // is 0.5 * 2^-5 = 0.015625.
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialInOut::create(r) : nullptr;
}

}  // namespace engine
