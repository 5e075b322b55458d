/*
 * Reshapes an inner action's progress by a root curve.
 */
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// t^(1/rate): ends slow.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    // With rate 2, t = 0.5 gives about 0.707; the rate must not be 0, being a divisor.
    float ease(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
