/*
 * Plays its child actions one after another on a single timeline. initWithActions() records where
 * each child starts, and update() turns overall progress into a local progress for the child whose
 * turn it is, finishing those already passed.
 */
#include "engine/core/Sequence.h"

namespace engine {

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    setActions(actions, "Sequence");
    starts_.clear();
    double total = 0.0;
    for (const auto& action : actions_) {
        starts_.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    resetProgress();
}

void Sequence::update(float t) {
    const bool atEnd = t >= 1.0f;
    const double time = atEnd ? duration_ : static_cast<double>(t) * duration_;
    // Durations 1, 2, 3 start at 0, 1, 3. At t = 0.5 the time is 3: the first two finish in this
    // one call and the third starts with progress 0.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double start = starts_[i];
        const double length = action->getDuration();
        if (!atEnd && time + TIME_EPSILON < start) break;
        if (!started_[i]) {
            started_[i] = true;
            action->startWithTarget(target_);
        }
        // A zero-length child counts as complete, which also avoids dividing by zero.
        const double local = length > 0.0 ? (time - start) / length : 1.0;
        if (atEnd || local * length + TIME_EPSILON >= length) {
            finish(i);
        } else {
            // The epsilon lets a child start slightly early, hence the clamp at 0.
            action->update(static_cast<float>(local < 0.0 ? 0.0 : local));
            break;
        }
        // A child may have stopped this sequence (removed the node, stopped its actions).
        if (target_ == nullptr) return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return clonedActions(copies) ? create(copies) : nullptr;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    return reversedActions(true, reversed) ? create(reversed) : nullptr;
}

}  // namespace engine
