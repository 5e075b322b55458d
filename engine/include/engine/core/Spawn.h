#pragma once

#include <vector>

#include "engine/core/ActionGroup.h"

namespace engine {

/// Runs actions at the same time; its duration is the longest of theirs. Each finishes at its own
/// duration. Null actions are skipped, so `Spawn::create(a, b, nullptr)` works too.
class Spawn : public ActionGroupOf<Spawn> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
};

}  // namespace engine
