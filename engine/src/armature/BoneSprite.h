#pragma once

#include "engine/draw/Sprite.h"

namespace engine {

/// A sprite drawn through its bone's transform: it sits at the identity of the armature's bone
/// layer, and draw() maps its corners through the bone (which may shear, as parent scales and
/// child rotations combine) before the world transform.
class BoneSprite : public Sprite {
public:
    static BoneSprite* create();
    /// Sprite space to bone-layer space (the pivot offset and the bone's transform).
    void setBoneTransform(const AffineTransform& transform) { boneTransform_ = transform; }
    const AffineTransform& getBoneTransform() const { return boneTransform_; }
    void draw() override;

private:
    AffineTransform boneTransform_;
};

}  // namespace engine
