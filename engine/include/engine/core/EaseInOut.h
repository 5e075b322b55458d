#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// Slow at both ends: (2t)^rate / 2 in the first half, mirrored in the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
