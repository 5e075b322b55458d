/*
 * Reshapes an inner action's progress along an exponential curve that loses speed.
 */
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// 1 - 2^(-10 t), exactly 1 at t = 1.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    // The bare formula stops at 1 - 2^-10, about 0.999, hence the exact end value.
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
