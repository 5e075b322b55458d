#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// Overshoots past 1 before settling (overshoot 1.70158).
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
