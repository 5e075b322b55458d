#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Rotates the target to an angle (degrees clockwise). Targets within a circle of the start are
/// reached the short way; a target n circles away turns n - 1 full circles on the way.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    float destination_ = 0.0f;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

}  // namespace engine
