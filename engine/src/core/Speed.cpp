#include "engine/core/Speed.h"

#include "engine/core/CreateHelper.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    if (action == nullptr) return nullptr;
    return createWith<Speed>([&](Speed& result) { return result.initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    inner_ = action;
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    // The inner action may already have lost its target, so it is stopped here only while it has
    // one.
    if (inner_->getTarget() != nullptr) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    inner_->step(dt * speed_);
}

bool Speed::isDone() const {
    return inner_->isDone();
}

Speed* Speed::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, speed_) : nullptr;
}

Speed* Speed::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r, speed_) : nullptr;
}

}  // namespace engine
