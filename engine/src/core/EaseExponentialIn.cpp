/*
 * Eases an inner action along a power of two that starts slowly; reverse pairs the reversed inner
 * action with EaseExponentialOut.
 */
#include "engine/core/EaseExponentialIn.h"

#include <cmath>

#include "engine/core/EaseExponentialOut.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseExponentialIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseExponentialIn::ease(float t) const {
    // The power never reaches 0 and is still about 0.001 near t = 0, so the start is pinned. t =
    // 0.5 gives 2^-5 = 0.03125.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialOut::create(r) : nullptr;
}

}  // namespace engine
