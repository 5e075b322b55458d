/*
 * Eases an inner action by the root of time given by rate_; reverse hands the same rate to EaseIn.
 */
#include "engine/core/EaseOut.h"

#include <cmath>

#include "engine/core/EaseIn.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseOut();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const {
    // The exponent 1 / rate_ makes this the inverse function of EaseIn at the same rate: rate 2
    // turns 0.25 into 0.5.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(t, 1.0f / rate_));
}

EaseOut* EaseOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseIn::create(r, rate_) : nullptr;
}

}  // namespace engine
