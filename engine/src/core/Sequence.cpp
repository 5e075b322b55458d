#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/RepeatForever.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->initWithActions(actions);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    starts_.clear();
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        if (dynamic_cast<RepeatForever*>(action) != nullptr) {
            log(LogLevel::Error, "Sequence",
                "a RepeatForever never ends and cannot be part of it: run it on its own or use Repeat");
            continue;
        }
        actions_.emplace_back(action);
        starts_.push_back(total);
        total += action->getDuration();
    }
    started_.assign(actions_.size(), false);
    finished_.assign(actions_.size(), false);
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    started_.assign(actions_.size(), false);
    finished_.assign(actions_.size(), false);
}

void Sequence::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (started_[i] && !finished_[i] && actions_[i]->getTarget() != nullptr) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const bool atEnd = t >= 1.0f;
    const double time = atEnd ? duration_ : static_cast<double>(t) * duration_;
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
        const double local = length > 0.0 ? (time - start) / length : 1.0;
        if (atEnd || local * length + TIME_EPSILON >= length) {
            finished_[i] = true;
            action->update(1.0f);
            if (action->getTarget() != nullptr) action->stop();
        } else {
            action->update(static_cast<float>(local < 0.0 ? 0.0 : local));
            break;
        }
        // A child may have stopped this sequence (removed the node, stopped its actions).
        if (target_ == nullptr) return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        FiniteTimeAction* copy = action->clone();
        if (copy == nullptr) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (r == nullptr) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

}  // namespace engine
