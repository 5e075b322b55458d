/*
 * Reshapes an inner action's progress by a power curve.
 */
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// t^rate: starts slow.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    // With rate 2, t = 0.5 gives 0.25; rate 1 leaves progress linear.
    float ease(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
