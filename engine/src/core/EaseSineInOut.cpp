/*
 * Eases an inner action along half a cosine wave, slow at both ends; this symmetric curve lets
 * reverse keep the type.
 */
#include "engine/core/EaseSineInOut.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseSineInOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineInOut::ease(float t) const {
    // The cosine falls from 1 to -1, so halving its distance from 1 gives 0..1: t = 0.25 gives
    // about 0.146.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : 0.5f * (1.0f - std::cos(t * kPi)));
}

EaseSineInOut* EaseSineInOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}

}  // namespace engine
