#pragma once

#include "engine/core/BezierBy.h"

namespace engine {

/// Moves the target along a cubic Bézier given in the parent's space (absolute points).
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

    BezierTo* clone() const override;
    BezierTo* reverse() const override;

private:
    BezierConfig absolute_;
};

}  // namespace engine
