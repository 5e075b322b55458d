/*
 * Eases an inner action along a quarter sine wave that ends slowly; reverse wraps the reversed
 * inner action in EaseSineIn, the mirror curve.
 */
#include "engine/core/EaseSineOut.h"

#include <cmath>

#include "engine/core/EaseSineIn.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
}  // namespace

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseSineOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineOut::ease(float t) const {
    // The slope is steepest at the start and flat at t = 1: t = 0.5 already gives about 0.707.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::sin(t * kHalfPi));
}

EaseSineOut* EaseSineOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}

}  // namespace engine
