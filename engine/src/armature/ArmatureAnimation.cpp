/*
 * Keeps the playback state of one armature: which animation runs, at which frame, and whether it
 * loops, is paused or has completed. playByIndex() resets that state and runs a tagged,
 * speed-scaled action on the armature; advance() then turns elapsed seconds into frames, has the
 * armature apply the pose and reports events to the callback.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "ArmaturePlaybackAction.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kModule = "ArmatureAnimation";
}

void ArmatureAnimation::play(const std::string& name, int loop) {
    const int index = armature_->getArmatureData().animationIndex(name);
    if (index < 0) {
        log(LogLevel::Warn, kModule, "armature \"%s\" has no animation \"%s\"",
            armature_->getArmatureName().c_str(), name.c_str());
        return;
    }
    playByIndex(index, loop);
}

void ArmatureAnimation::playByIndex(int index, int loop) {
    const auto& animations = armature_->getArmatureData().animations;
    if (index < 0 || index >= static_cast<int>(animations.size())) {
        log(LogLevel::Warn, kModule, "armature \"%s\" has no animation number %d (it has %zu)",
            armature_->getArmatureName().c_str(), index, animations.size());
        return;
    }
    // Reached only with a valid index, so a bad request leaves the current animation running.
    stop();
    const ArmatureAnimationData& animation = animations[static_cast<std::size_t>(index)];
    index_ = index;
    frame_ = 0.0f;
    // A negative loop takes the animation's own setting, 0 plays once and a positive value
    // repeats.
    loop_ = loop < 0 ? animation.loop : loop > 0;
    paused_ = false;
    complete_ = false;
    armature_->applyAnimationFrame(index_, 0.0f);

    Speed* action = Speed::create(ArmaturePlaybackAction::create(this, animation.seconds()), speedScale_);
    action->setTag(kActionTag);
    action_ = action;
    armature_->runAction(action);
    // Notified last, so a callback that starts another animation finds this one fully set up.
    notify(MovementEventType::Start);
}

void ArmatureAnimation::stop() {
    if (!action_) return;
    // The armature may have dropped the action already, so it is stopped only if it is still the
    // one under the tag. index_ and frame_ are kept, which leaves the last pose and movement name
    // in place.
    if (armature_->getActionByTag(kActionTag) == action_.get()) armature_->stopAction(action_.get());
    static_cast<ArmaturePlaybackAction*>(action_->getInnerAction())->detach();
    action_ = nullptr;
}

void ArmatureAnimation::pause() {
    paused_ = true;
}

void ArmatureAnimation::resume() {
    paused_ = false;
}

void ArmatureAnimation::gotoAndPause(float frame) {
    if (index_ < 0) return;
    const auto& animation = armature_->getArmatureData().animations[static_cast<std::size_t>(index_)];
    frame_ = std::clamp(frame, 0.0f, static_cast<float>(animation.duration));
    paused_ = true;
    armature_->applyAnimationFrame(index_, frame_);
}

void ArmatureAnimation::setSpeedScale(float scale) {
    speedScale_ = scale;
    if (action_) action_->setSpeed(scale);
}

float ArmatureAnimation::getSpeedScale() const {
    // Reads the live action first, so a speed set directly on getPlaybackAction() shows here; the
    // next play still starts from speedScale_.
    return action_ ? action_->getSpeed() : speedScale_;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return index_ < 0 ? none : armature_->getArmatureData().animations[static_cast<std::size_t>(index_)].name;
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(armature_->getArmatureData().animations.size());
}

bool ArmatureAnimation::isPlaying() const {
    // The tag lookup catches an action that was removed from the armature without going through
    // stop().
    return action_ && !paused_ && !complete_ && armature_->getActionByTag(kActionTag) == action_.get();
}

Speed* ArmatureAnimation::getPlaybackAction() const {
    return action_.get();
}

void ArmatureAnimation::advance(float seconds) {
    if (paused_ || complete_ || index_ < 0 || seconds <= 0.0f) return;
    const auto& animation = armature_->getArmatureData().animations[static_cast<std::size_t>(index_)];
    const float duration = static_cast<float>(animation.duration);
    frame_ += seconds * animation.frameRate;
    bool looped = false;
    if (frame_ >= duration) {
        if (loop_) {
            // Keeps the overshoot so looping stays in time: with a duration of 30, frame 32.5
            // becomes 2.5. A step spanning several rounds still reports one LoopComplete.
            frame_ = std::fmod(frame_, duration);
            looped = true;
        } else {
            frame_ = duration;
            complete_ = true;
        }
    }
    // The pose is applied before the events, so callbacks see the armature at its new frame.
    armature_->applyAnimationFrame(index_, frame_);
    if (looped) notify(MovementEventType::LoopComplete);
    if (complete_) notify(MovementEventType::Complete);
}

void ArmatureAnimation::notify(MovementEventType type) {
    if (callback_) callback_(armature_, type, getCurrentMovementID());
}

}  // namespace engine
