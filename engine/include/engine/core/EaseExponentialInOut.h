#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// Exponential in over the first half, out over the second.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
