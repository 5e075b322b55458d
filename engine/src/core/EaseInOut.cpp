/*
 * Eases an inner action with a power curve at both ends; the halves are mirrored, so reverse keeps
 * the type and rate.
 */
#include "engine/core/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseInOut();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}

float EaseInOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = t * 2.0f;
    // Each half scales the power curve to half height. With rate 2, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    if (u < 1.0f) return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}

EaseInOut* EaseInOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionEase* EaseInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseInOut::create(r, rate_) : nullptr;
}

}  // namespace engine
