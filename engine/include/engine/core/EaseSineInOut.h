/*
 * Reshapes an inner action's progress along half a cosine wave.
 */
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// (1 - cos(t pi)) / 2.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    // Symmetric about the midpoint: t = 0.25 gives about 0.146, t = 0.75 about 0.854.
    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
