#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// Back in over the first half, back out over the second (overshoot 1.70158 x 1.525).
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
