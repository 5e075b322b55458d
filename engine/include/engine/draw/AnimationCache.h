/*
 * Holds animations in a name-keyed map of RefPtr handles but hands them out as raw pointers, so a
 * caller keeping one beyond its entry's removal needs its own RefPtr.
 */
#pragma once
// Animations by name.

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/draw/Animation.h"

namespace engine {

class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    /// The animation `name`, or null.
    Animation* animationByName(const std::string& name) const;
    Animation* getAnimation(const std::string& name) const { return animationByName(name); }
    void removeAnimationByName(const std::string& name);
    // Drops only the map's handles; an Animate keeps its Animation through a RefPtr of its own.
    void removeAllAnimations() { animations_.clear(); }
    std::size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
