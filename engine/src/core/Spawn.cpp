#include "engine/core/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RepeatForever.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->initWithActions(actions);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        if (dynamic_cast<RepeatForever*>(action) != nullptr) {
            log(LogLevel::Error, "Spawn",
                "a RepeatForever never ends and cannot be part of it: run it on its own or use Repeat");
            continue;
        }
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->getTarget() != nullptr) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double length = action->getDuration();
        if (t >= 1.0f || time + TIME_EPSILON >= length) {
            finished_[i] = true;
            action->update(1.0f);
            if (action->getTarget() != nullptr) action->stop();
        } else {
            action->update(static_cast<float>(time / length));
        }
        if (target_ == nullptr) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        FiniteTimeAction* copy = action->clone();
        if (copy == nullptr) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* r = action->reverse();
        if (r == nullptr) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

}  // namespace engine
