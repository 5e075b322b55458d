#include "engine/core/Repeat.h"

#include "engine/core/CreateHelper.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) return nullptr;
    return createWith<Repeat>([&](Repeat& repeat) { return repeat.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (times_ == 0) return;
    const double progress = t >= 1.0f ? static_cast<double>(times_) : static_cast<double>(t) * times_;
    // One long frame can end several rounds: with 4 rounds, a jump from t = 0 to 0.6 gives
    // progress 2.4, so two rounds finish and the third gets 0.4. The epsilon ends a round that
    // rounding leaves just short.
    while (completed_ < times_ && progress + TIME_EPSILON >= completed_ + 1.0) {
        inner_->update(1.0f);
        if (inner_->getTarget() != nullptr) inner_->stop();
        ++completed_;
        if (target_ == nullptr) return;  // stopped by the inner action
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(progress - completed_));
}

bool Repeat::isDone() const {
    return ActionInterval::isDone();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

}  // namespace engine
