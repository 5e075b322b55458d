/*
 * Reshapes an inner action's progress along an exponential curve that gathers speed.
 */
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// 2^(10 (t - 1)), exactly 0 at t = 0.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    // The bare formula gives 2^-10, about 0.001, at t = 0, hence the exact start value.
    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
