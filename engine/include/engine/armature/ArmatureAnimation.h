#pragma once
// Plays an Armature's named animations.
//
// The running playback is an engine Speed action on the armature with tag kActionTag (0), so it
// advances with the armature's other actions, pauses with them, and stops with stopAllActions()
// (the bones keep the frame they show). Its speed is the speed scale: setSpeedScale(0), or
// setting that action's speed to 0, freezes the animation in place.

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Speed.h"

namespace engine {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    static constexpr int kActionTag = 0;
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& animationName)>;

    explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}

    /// Starts the animation `name` from its first frame. `loop` -1 takes the file's loop flag,
    /// 0 plays once, 1 loops. Unknown names log and change nothing.
    void play(const std::string& name, int loop = -1);
    void playByIndex(int index, int loop = -1);
    /// Stops playback where it is.
    void stop();
    void pause();
    void resume();
    /// Shows frame `frame` of the current animation without playing.
    void gotoAndPause(float frame);

    void setSpeedScale(float scale);
    float getSpeedScale() const;

    /// Name of the current animation ("" before the first play).
    const std::string& getCurrentMovementID() const;
    int getCurrentAnimationIndex() const { return index_; }
    /// Time in the current animation, in frames (0..duration).
    float getCurrentFrame() const { return frame_; }
    int getMovementCount() const;
    /// True while the playback action runs and is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// True once an animation that does not loop has reached its end.
    bool isComplete() const { return complete_; }

    void setMovementEventCallback(MovementEventCallback callback) { callback_ = std::move(callback); }
    /// The running playback action, or null.
    Speed* getPlaybackAction() const;

    /// Advances the current animation by `seconds` (the playback action calls it).
    void advance(float seconds);

private:
    void notify(MovementEventType type);

    Armature* armature_;
    int index_ = -1;
    float frame_ = 0.0f;
    bool loop_ = true;
    bool paused_ = false;
    bool complete_ = false;
    float speedScale_ = 1.0f;
    RefPtr<Speed> action_;  // the last playback action started
    MovementEventCallback callback_;
};

}  // namespace engine
