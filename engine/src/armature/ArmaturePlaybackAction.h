#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class ArmatureAnimation;

/// Drives an ArmatureAnimation from the action manager: each step hands the elapsed seconds to
/// the animation, which wraps or ends by itself. Wrapped in a Speed action for the speed scale.
class ArmaturePlaybackAction : public ActionInterval {
public:
    static ArmaturePlaybackAction* create(ArmatureAnimation* animation, float roundSeconds);

    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}
    ArmaturePlaybackAction* clone() const override;
    ArmaturePlaybackAction* reverse() const override;

    void detach() { animation_ = nullptr; }

private:
    ArmatureAnimation* animation_ = nullptr;
};

}  // namespace engine
