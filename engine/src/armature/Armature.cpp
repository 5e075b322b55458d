#include "engine/armature/Armature.h"

#include <cmath>

#include "ArmaturePlaybackAction.h"
#include "BoneSprite.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr const char* kModule = "Armature";
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Bone space to parent space: scale, then turn clockwise, then move.
AffineTransform poseTransform(const ArmaturePose& pose, float pointsPerPixel) {
    const float radians = pose.rotation * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // At 90 degrees and scale 1 the first four values are 0, -1, 1, 0, so the bone's x axis points
    // down. Only the offset is converted from pixels to points.
    return AffineTransform(pose.scaleX * c, -pose.scaleX * s, pose.scaleY * s, pose.scaleY * c,
                           pose.x * pointsPerPixel, pose.y * pointsPerPixel);
}

}  // namespace

Armature::Armature() : animation_(this) {}

Armature::~Armature() {
    // Done while the node still exists, because stop() calls back into the armature to remove the
    // running action.
    animation_.stop();
}

Armature* Armature::create(const std::string& name) {
    return createWith<Armature>([&](Armature& armature) { return armature.init(name); });
}

bool Armature::init(const std::string& name) {
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log(LogLevel::Error, kModule, "no armature \"%s\" is registered: add its .ExportJson file first",
            name.c_str());
        return false;
    }
    if (!Node::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    const float pointsPerPixel = 1.0f / Director::getInstance()->getContentScaleFactor();
    setContentSize(Size(data_->boundingBox.size.width * pointsPerPixel,
                        data_->boundingBox.size.height * pointsPerPixel));

    boneLayer_ = Node::create();
    boneLayer_->setCascadeColorEnabled(true);
    boneLayer_->setCascadeOpacityEnabled(true);
    addChild(boneLayer_, 0);
    for (const auto& boneData : data_->bones) {
        BoneSprite* sprite = BoneSprite::create();
        sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
        sprite->setVisible(false);
        boneLayer_->addChild(sprite, boneData.setup.z);
        // The parent is looked up among the bones built so far, so the data must list a parent
        // before its children; applyPoses() relies on the same order. A negative index marks a
        // root.
        Bone* parent =
            boneData.parent >= 0 ? bones_[static_cast<std::size_t>(boneData.parent)].get() : nullptr;
        // The Bone points into data_->bones, so that list must not be reallocated while the
        // armature lives; showDisplay() also turns this pointer back into an index.
        bones_.emplace_back(new Bone(&boneData, parent, sprite));
    }
    // Sized before the first pose, since showDisplay() logs nothing for an index past the end.
    missingReported_.assign(bones_.size(), false);
    applySetupPose();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    const int index = data_->boneIndex(name);
    return index < 0 ? nullptr : bones_[static_cast<std::size_t>(index)].get();
}

void Armature::applySetupPose() {
    std::vector<ArmaturePose> poses;
    poses.reserve(bones_.size());
    for (const auto& bone : data_->bones) poses.push_back(bone.setup);
    applyPoses(poses);
}

void Armature::applyAnimationFrame(int animationIndex, float frame) {
    std::vector<ArmaturePose> poses;
    poses.reserve(bones_.size());
    // Starting from the setup pose lets a bone without a track keep it; a track replaces its
    // bone's whole pose. An animation index out of range gives the plain setup pose.
    for (const auto& bone : data_->bones) poses.push_back(bone.setup);
    if (animationIndex >= 0 && animationIndex < static_cast<int>(data_->animations.size())) {
        for (const auto& track : data_->animations[static_cast<std::size_t>(animationIndex)].tracks) {
            poses[static_cast<std::size_t>(track.bone)] = sampleTrack(track, frame);
        }
    }
    applyPoses(poses);
}

void Armature::applyPoses(const std::vector<ArmaturePose>& poses) {
    const float pointsPerPixel = 1.0f / Director::getInstance()->getContentScaleFactor();
    // Puts the bounding box's lower left corner on the node's origin: a box origin of (-40, -10)
    // with content scale 2 shifts the roots by (20, 5) points.
    const AffineTransform skeletonToNode(1.0f, 0.0f, 0.0f, 1.0f,
                                         -data_->boundingBox.origin.x * pointsPerPixel,
                                         -data_->boundingBox.origin.y * pointsPerPixel);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = *bones_[i];
        bone.pose_ = poses[i];
        const AffineTransform local = poseTransform(bone.pose_, pointsPerPixel);
        bone.toArmature_ = local.then(bone.parent_ ? bone.parent_->toArmature_ : skeletonToNode);
        // Precedes the size lookup below, because a new frame can change the content size the
        // pivot is computed from.
        if (bone.pose_.display != bone.shownDisplay_) showDisplay(bone, bone.pose_.display);

        auto* sprite = static_cast<BoneSprite*>(bone.sprite_);
        const Size& size = sprite->getContentSize();
        const ArmatureDisplayData* display =
            bone.shownDisplay_ >= 0 ? &bone.data_->displays[static_cast<std::size_t>(bone.shownDisplay_)]
                                    : nullptr;
        // The pivot is a fraction of the picture: 0.5 of a width of 80 moves the sprite 40 points
        // left in bone space, so the bone turns it about its middle.
        const float pivotX = display ? display->pivotX * size.width : 0.0f;
        const float pivotY = display ? display->pivotY * size.height : 0.0f;
        sprite->setBoneTransform(
            AffineTransform(1.0f, 0.0f, 0.0f, 1.0f, -pivotX, -pivotY).then(bone.toArmature_));
        if (sprite->getOpacity() != bone.pose_.opacity)
            sprite->setOpacity(static_cast<std::uint8_t>(bone.pose_.opacity));
        if (sprite->getZOrder() != bone.pose_.z) boneLayer_->reorderChild(sprite, bone.pose_.z);
    }
}

void Armature::showDisplay(Bone& bone, int index) {
    // Stays -1 when the index is outside the display list, which hides the sprite.
    bone.shownDisplay_ = -1;
    Sprite* sprite = bone.sprite_;
    if (index < 0 || index >= static_cast<int>(bone.data_->displays.size())) {
        sprite->setVisible(false);
        return;
    }
    const std::string& frameName = bone.data_->displays[static_cast<std::size_t>(index)].frame;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        const auto boneIndex = static_cast<std::size_t>(bone.data_ - data_->bones.data());
        // One warning per bone, even when several of its frames are missing.
        if (boneIndex < missingReported_.size() && !missingReported_[boneIndex]) {
            missingReported_[boneIndex] = true;
            log(LogLevel::Warn, kModule, "armature \"%s\", bone \"%s\": no sprite frame \"%s\" in the cache",
                data_->name.c_str(), bone.getName().c_str(), frameName.c_str());
        }
        sprite->setVisible(false);
        bone.shownDisplay_ = index;  // remember, so the lookup is not repeated every frame
        return;
    }
    sprite->setDisplayFrame(frame);
    sprite->setVisible(true);
    bone.shownDisplay_ = index;
}

}  // namespace engine
