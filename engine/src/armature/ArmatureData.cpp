/*
 * Looks up bones and animations by name and computes a bone's pose between key frames. Lookups
 * return the first match, or -1 when there is none.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>

namespace engine {

int ArmatureData::boneIndex(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

int ArmatureData::animationIndex(const std::string& animationName) const {
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (animations[i].name == animationName) return static_cast<int>(i);
    }
    return -1;
}

ArmaturePose sampleTrack(const ArmatureTrack& track, float frame) {
    const auto& keys = track.frames;
    // The last key at or before `frame` (the first key before it starts).
    auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const ArmatureKeyFrame& key) {
        return f < static_cast<float>(key.frame);
    });
    // The track needs at least one key, and its keys must be in ascending frame order for the
    // search.
    if (next == keys.begin()) return keys.front().pose;
    const ArmatureKeyFrame& from = *(next - 1);
    if (next == keys.end() || !from.tween) return from.pose;
    const ArmatureKeyFrame& to = *next;
    // Never divides by zero, as `to` lies strictly after `frame` and `from` does not. Keys at 0
    // and 10 with frame 4 give 0.4.
    const float t = (frame - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    // Fields not mixed below, such as display and z, hold the earlier key's value until the next
    // key.
    ArmaturePose pose = from.pose;
    pose.x = mix(from.pose.x, to.pose.x);
    pose.y = mix(from.pose.y, to.pose.y);
    // Mixed as plain numbers: 350 to 10 turns back through 180.
    pose.rotation = mix(from.pose.rotation, to.pose.rotation);
    pose.scaleX = mix(from.pose.scaleX, to.pose.scaleX);
    pose.scaleY = mix(from.pose.scaleY, to.pose.scaleY);
    pose.opacity = static_cast<int>(
        mix(static_cast<float>(from.pose.opacity), static_cast<float>(to.pose.opacity)) + 0.5f);
    return pose;
}

}  // namespace engine
