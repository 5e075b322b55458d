#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// Pulls back below 0 before moving (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
