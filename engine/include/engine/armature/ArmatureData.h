#pragma once
// The contents of one armature file (see engine/docs/armature-format.md), as loaded by
// ArmatureDataManager and shared by every Armature made from it. Lengths are in texture pixels,
// as in the file; Armature divides them by the content scale factor.

#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

/// A bone's local state: its transform in its parent bone's space, opacity, shown display, z.
struct ArmaturePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int opacity = 255;
    int display = 0;  // index into the bone's displays; -1 shows nothing
    int z = 0;
};

struct ArmatureDisplayData {
    std::string frame;  // sprite-frame name
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

struct ArmatureBoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root bone
    ArmaturePose setup;
    std::vector<ArmatureDisplayData> displays;
};

struct ArmatureKeyFrame {
    int frame = 0;
    ArmaturePose pose;
    bool tween = true;
};

struct ArmatureTrack {
    int bone = 0;                          // bone index
    std::vector<ArmatureKeyFrame> frames;  // sorted by frame, at least one
};

struct ArmatureAnimationData {
    std::string name;
    float frameRate = 24.0f;
    int duration = 1;  // frames
    bool loop = true;
    std::vector<ArmatureTrack> tracks;

    /// Seconds one round lasts at speed scale 1.
    float seconds() const { return static_cast<float>(duration) / frameRate; }
};

struct ArmatureTextureData {
    std::string plist;  // path as FileUtils resolves it
    std::string image;  // empty: the plist's own texture name
};

struct ArmatureData {
    std::string name;
    std::string sourceFile;
    std::vector<ArmatureTextureData> textures;
    Rect boundingBox;                     // skeleton space, texture pixels
    std::vector<ArmatureBoneData> bones;  // parents before children
    std::vector<ArmatureAnimationData> animations;

    /// Index of the bone / animation `name`, or -1.
    int boneIndex(const std::string& name) const;
    int animationIndex(const std::string& name) const;
};

/// The pose of a bone with `track` at time `frame` (in frames): the last key at or before it,
/// moving linearly toward the next key when that key tweens; display and z switch at keys.
ArmaturePose sampleTrack(const ArmatureTrack& track, float frame);

}  // namespace engine
