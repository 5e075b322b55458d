/*
 * Eases an inner action along a quarter cosine wave that starts slowly; reverse wraps the reversed
 * inner action in EaseSineOut, the mirror curve.
 */
#include "engine/core/EaseSineIn.h"

#include <cmath>

#include "engine/core/EaseSineOut.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
}  // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* ease = new EaseSineIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineIn::ease(float t) const {
    // The angle runs from 0 to a quarter turn: t = 0.5 gives 1 - cos(45 degrees), about 0.293.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kHalfPi));
}

EaseSineIn* EaseSineIn::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}

}  // namespace engine
