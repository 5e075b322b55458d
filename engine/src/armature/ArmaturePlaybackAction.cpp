#include "ArmaturePlaybackAction.h"

#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/CreateHelper.h"

namespace engine {

ArmaturePlaybackAction* ArmaturePlaybackAction::create(ArmatureAnimation* animation, float roundSeconds) {
    return createWith<ArmaturePlaybackAction>([&](ArmaturePlaybackAction& action) {
        action.animation_ = animation;
        return action.initWithDuration(roundSeconds);
    });
}

void ArmaturePlaybackAction::step(float dt) {
    if (animation_) animation_->advance(dt);
}

bool ArmaturePlaybackAction::isDone() const {
    return !animation_ || animation_->isComplete();
}

// The copy drives the same animation object, not a copy of it.
ArmaturePlaybackAction* ArmaturePlaybackAction::clone() const {
    return create(animation_, getDuration());
}

ArmaturePlaybackAction* ArmaturePlaybackAction::reverse() const {
    return nullptr;
}

}  // namespace engine
