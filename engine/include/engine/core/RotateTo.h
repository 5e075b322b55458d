#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Rotates the target to an angle (degrees clockwise) the short way round.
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
