#pragma once

#include <vector>

#include "engine/core/ActionGroup.h"

namespace engine {

/// Runs actions one after another; its duration is the sum of theirs. Each action starts when
/// the one before it ends, in the same frame, so a call-back after a 0.3 s scale runs in the frame
/// the scale ends. Null actions are skipped, so `Sequence::create(a, b, nullptr)` works too.
class Sequence : public ActionGroupOf<Sequence> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    std::vector<double> starts_;  // start time of each action within the sequence
};

}  // namespace engine
