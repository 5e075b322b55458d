/*
 * Eases an inner action with a fast start and a slow finish; reverse pairs the reversed inner
 * action with EaseExponentialIn.
 */
#include "engine/core/EaseExponentialOut.h"

#include <cmath>

#include "engine/core/EaseExponentialIn.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseExponentialOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseExponentialOut::ease(float t) const {
    // Near t = 1 the formula only reaches 1 - 2^-10, about 0.999, so the end is pinned to land
    // exactly. t = 0.5 gives 0.96875.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t));
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialIn::create(r) : nullptr;
}

}  // namespace engine
