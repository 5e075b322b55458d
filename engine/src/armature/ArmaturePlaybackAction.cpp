#include "ArmaturePlaybackAction.h"

#include "engine/armature/ArmatureAnimation.h"

namespace engine {

ArmaturePlaybackAction* ArmaturePlaybackAction::create(ArmatureAnimation* animation, float roundSeconds) {
    auto* action = new ArmaturePlaybackAction();
    action->initWithDuration(roundSeconds);
    action->animation_ = animation;
    action->autorelease();
    return action;
}

void ArmaturePlaybackAction::step(float dt) {
    if (animation_) animation_->advance(dt);
}

bool ArmaturePlaybackAction::isDone() const {
    return !animation_ || animation_->isComplete();
}

ArmaturePlaybackAction* ArmaturePlaybackAction::clone() const {
    return create(animation_, getDuration());
}

ArmaturePlaybackAction* ArmaturePlaybackAction::reverse() const {
    return nullptr;
}

}  // namespace engine
