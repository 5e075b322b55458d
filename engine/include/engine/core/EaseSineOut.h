/*
 * Reshapes an inner action's progress along a quarter sine wave.
 */
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// sin(t pi / 2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    // At t = 0.5 this is about 0.707, so most progress falls in the first half.
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
