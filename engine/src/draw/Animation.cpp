#include "engine/draw/Animation.h"

#include <cstdio>

#include <memory>
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/AnimationCache.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    return createWith<AnimationFrame>([&](AnimationFrame& f) {
        f.frame_ = frame;
        f.delayUnits_ = delayUnits;
        return true;
    });
}

Animation* Animation::create() {
    return createWith<Animation>([](Animation&) { return true; });
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delay;
    a->loops_ = loops;
    return a;
}

Animation* Animation::createWithFrameNameFormat(const std::string& nameFormat, int first, int count,
                                                float delay, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    // Numbers run from `first` for `count` frames: 3 and 2 look up 3 and 4. A count of zero or
    // less gives an animation without frames, which Animate::initWithAnimation() refuses.
    for (int i = first; i < first + count; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, nameFormat.c_str(), i);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
        // One missing frame abandons the whole animation, so callers never get one with gaps.
        if (!frame) {
            log(LogLevel::Warn, "Animation",
                "no sprite frame \"%s\" for the animation \"%s\": load its sheet first", name,
                nameFormat.c_str());
            return nullptr;
        }
        frames.push_back(frame);
    }
    return createWithSpriteFrames(frames, delay, loops);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Frames added this way last one unit each, so they share the time evenly.
    if (AnimationFrame* f = AnimationFrame::create(frame, 1.0f)) frames_.emplace_back(f);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    const Size size = texture->getContentSize();
    // The whole texture becomes the frame.
    addSpriteFrameWithTexture(texture, Rect(0, 0, size.width, size.height));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    // An animation without frames totals 0, which Animate checks for before dividing.
    for (const auto& f : frames_) total += f->getDelayUnits();
    return total;
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Makes new AnimationFrames with the same delays but shares the sprite frames they point to.
    for (const auto& f : frames_)
        a->frames_.emplace_back(AnimationFrame::create(f->getSpriteFrame(), f->getDelayUnits()));
    a->delayPerUnit_ = delayPerUnit_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

AnimationCache* AnimationCache::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<AnimationCache>> slot;
    return &slot.instance([] { return new AnimationCache(); });
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation or empty name is ignored; a name already in use gets the new animation.
    if (animation && !name.empty()) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    // The pointer is handed out without a reference for the caller, who must retain it to keep it
    // past its removal from the cache.
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

}  // namespace engine
