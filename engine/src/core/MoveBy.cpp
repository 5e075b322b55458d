#include "engine/core/MoveBy.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWith<MoveBy>([&](MoveBy& action) { return action.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the start, not added to the current position: at t = 0.5 a delta of (10, 0)
    // gives start + (5, 0).
    if (target_) target_->setPosition(startPosition_ + delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace engine
