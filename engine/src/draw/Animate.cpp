#include "engine/draw/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/draw/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createWith<Animate>([&](Animate& a) { return a.initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation || animation->getFrames().empty()) return false;
    // A loop count of 0 plays once. The action spans all loops, so 3 loops of 0.5 seconds last 1.5
    // seconds.
    const unsigned loops = std::max(1u, animation->getLoops());
    if (!initWithDuration(animation->getDuration() * static_cast<float>(loops))) return false;
    animation_ = animation;
    splitTimes_.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (const auto& f : animation->getFrames()) {
        accumulated += f->getDelayUnits();
        // Stores the end of each frame as a fraction of one loop: delays of 1, 1 and 2 units give
        // 0.25, 0.5 and 1. A total of zero would divide by zero, so each end becomes 1 and the
        // first frame holds until the end.
        splitTimes_.push_back(total > 0 ? accumulated / total : 1.0f);
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastFrame_ = -1;
    executedLoops_ = 0;
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame())
        originalFrame_ = sprite->displayFrame();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    float local = t;
    if (loops > 1) {
        // With 2 loops and t = 0.75, scaled is 1.5: loop 1 is running and local is 0.5.
        const float scaled = t * static_cast<float>(loops);
        const auto loop = static_cast<unsigned>(std::floor(scaled));
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            // Forgetting the last index makes the new loop set its frame again even if the index
            // is the same.
            lastFrame_ = -1;
        }
        // At t = 1 the fractional part would be 0 and show the first frame; pinning it to 1 ends
        // on the last.
        local = t >= 1.0f ? 1.0f : scaled - std::floor(scaled);
    }
    // The frame whose span holds `local`; the last frame at the very end.
    int index = static_cast<int>(splitTimes_.size()) - 1;
    for (std::size_t i = 0; i < splitTimes_.size(); ++i)
        if (local < splitTimes_[i]) {
            index = static_cast<int>(i);
            break;
        }
    if (index != lastFrame_) {
        sprite->setDisplayFrame(animation_->getFrames()[static_cast<std::size_t>(index)]->getSpriteFrame());
        lastFrame_ = index;
    }
}

void Animate::stop() {
    if (originalFrame_)
        if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setDisplayFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    // The animation is copied too, so the two actions do not share one Animation.
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    Animation* reversed = animation_->clone();
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back((*it)->getSpriteFrame());
    Animation* a =
        Animation::createWithSpriteFrames(frames, reversed->getDelayPerUnit(), reversed->getLoops());
    a->setRestoreOriginalFrame(reversed->getRestoreOriginalFrame());
    return create(a);
}

}  // namespace engine
