#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Rotates the target by an angle (degrees clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace engine
