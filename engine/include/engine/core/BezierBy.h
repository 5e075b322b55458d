#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/BezierConfig.h"

namespace engine {

/// Moves the target along a cubic Bézier whose points are offsets from the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig config_;
    Vec2 startPosition_;
};

}  // namespace engine
