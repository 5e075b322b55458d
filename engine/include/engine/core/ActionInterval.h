#pragma once

#include "engine/core/FiniteTimeAction.h"

namespace engine {

/// An action that runs over a duration: each step adds dt to the elapsed time and calls
/// update(elapsed / duration), clamped to 1; the action is done once the elapsed time reaches the
/// duration (within a microsecond, so frame sums that round just short still finish on time).
class ActionInterval : public FiniteTimeAction {
public:
    /// Tolerance on reaching the duration, in seconds.
    static constexpr double TIME_EPSILON = 1e-6;

    bool initWithDuration(float duration);

    double getElapsed() const { return elapsed_; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;

    double elapsed_ = 0.0;
};

}  // namespace engine
