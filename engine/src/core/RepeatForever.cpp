#include "engine/core/RepeatForever.h"

#include "engine/core/CreateHelper.h"

#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    return createWith<RepeatForever>([&](RepeatForever& repeat) { return repeat.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    inner_->step(dt);
    // The target is checked after the step because the inner action may have stopped this one.
    if (!inner_->isDone() || target_ == nullptr) return;
    const double length = inner_->getDuration();
    double over = inner_->getElapsed() - length;
    if (over < 0.0) over = 0.0;
    // Whole rounds missed in a long frame are dropped: with length 1 and 2.5 elapsed, over is 1.5
    // and becomes 0.5, where the new round begins.
    if (length > 0.0 && over > length) over = std::fmod(over, length);
    if (inner_->getTarget() != nullptr) inner_->stop();
    inner_->startWithTarget(target_);
    // A round of no duration runs once a frame rather than again at once.
    if (length > 0.0) inner_->step(static_cast<float>(over));
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
