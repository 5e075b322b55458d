/*
 * Eases an inner action by raising time to the power rate_; clone and reverse carry the rate over,
 * and reverse switches to EaseOut.
 */
#include "engine/core/EaseIn.h"

#include <cmath>

#include "engine/core/EaseOut.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseIn();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}

float EaseIn::ease(float t) const {
    // A rate above 1 starts slowly: rate 2 turns t = 0.5 into 0.25.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(t, rate_));
}

EaseIn* EaseIn::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseOut::create(r, rate_) : nullptr;
}

}  // namespace engine
