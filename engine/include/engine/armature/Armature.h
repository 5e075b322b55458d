#pragma once
// Armature: a node showing a registered skeletal armature (engine/docs/armature-format.md).
//
// The content size is the armature's bounding box (divided by the content scale factor), with the
// box's lower-left corner at the node's (0, 0), so getBoundingBox() is the box in the parent's
// space whatever frame is shown. The bones' sprites live on an inner layer at z-order 0; children
// added with addChild (marks, effects) draw below it with a negative z-order and above it
// otherwise. Colour and opacity cascade to every bone.

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/core/Node.h"

namespace engine {

class Armature : public Node {
public:
    /// The armature registered as `name`; null (with a log line) when none is.
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() { return &animation_; }
    const std::string& getArmatureName() const { return data_->name; }
    const ArmatureData& getArmatureData() const { return *data_; }

    /// The bone `name`, or null.
    Bone* getBone(const std::string& name) const;
    std::size_t getBoneCount() const { return bones_.size(); }
    Bone* getBoneAt(std::size_t index) const { return bones_[index].get(); }

    /// Shows animation `animationIndex` at `frame` (the animation calls it).
    void applyAnimationFrame(int animationIndex, float frame);
    /// Puts every bone back in its setup pose.
    void applySetupPose();

private:
    friend class CreateAccess;
    Armature();
    void applyPoses(const std::vector<ArmaturePose>& poses);
    void showDisplay(Bone& bone, int index);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    Node* boneLayer_ = nullptr;
    ArmatureAnimation animation_;
    std::vector<bool> missingReported_;
};

}  // namespace engine
