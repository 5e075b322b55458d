#pragma once
// One bone of an Armature: its current pose, and the sprite that shows its display.

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Types.h"

namespace engine {

class Sprite;
class Armature;

class Bone {
public:
    const std::string& getName() const { return data_->name; }
    /// The parent bone, or null for a root bone.
    Bone* getParentBone() const { return parent_; }
    /// The current local pose.
    const ArmaturePose& getPose() const { return pose_; }
    int getDisplayIndex() const { return pose_.display; }
    /// The sprite showing the current display (hidden when the display index is -1).
    Sprite* getDisplaySprite() const { return sprite_; }
    /// Maps bone space (points) to the armature node's own space.
    const AffineTransform& getBoneToArmatureTransform() const { return toArmature_; }

private:
    friend class Armature;
    Bone(const ArmatureBoneData* data, Bone* parent, Sprite* sprite)
        : data_(data), parent_(parent), sprite_(sprite) {}

    const ArmatureBoneData* data_;
    Bone* parent_;
    Sprite* sprite_;  // a child of the armature's bone layer
    ArmaturePose pose_;
    int shownDisplay_ = -2;
    AffineTransform toArmature_;
};

}  // namespace engine
