/*
 * Plays its child actions side by side. The whole lasts as long as the longest child, and update()
 * converts overall progress to seconds, then to each unfinished child's own progress.
 */
#include "engine/core/Spawn.h"

#include <algorithm>

namespace engine {

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    setActions(actions, "Spawn");
    float longest = 0.0f;
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    resetProgress();
    // The children start together below, so they are flagged as started in one go, after the
    // progress reset.
    started_.assign(actions_.size(), true);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::update(float t) {
    const double time = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double length = action->getDuration();
        // Lengths 1 and 4 at t = 0.5 give a time of 2: the first child finishes, the second gets
        // 0.5.
        if (t >= 1.0f || time + TIME_EPSILON >= length) {
            finish(i);
        } else {
            action->update(static_cast<float>(time / length));
        }
        if (target_ == nullptr) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return clonedActions(copies) ? create(copies) : nullptr;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    return reversedActions(false, reversed) ? create(reversed) : nullptr;
}

}  // namespace engine
