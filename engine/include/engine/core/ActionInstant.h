#pragma once

#include "engine/core/FiniteTimeAction.h"

namespace engine {

/// An action that takes no time: its only step applies update(1). Inside a sequence it runs in
/// the frame the sequence reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;
};

}  // namespace engine
