#include "engine/core/MoveTo.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWith<MoveTo>([&](MoveTo& action) { return action.initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    endPosition_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    delta_ = endPosition_ - startPosition_;
}

void MoveTo::update(float t) {
    // From t = 1 on the stored end is used as is, because start + (end - start) can miss it by a
    // rounding error.
    if (target_) target_->setPosition(t >= 1.0f ? endPosition_ : startPosition_ + delta_ * t);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, endPosition_);
}

MoveTo* MoveTo::reverse() const {
    return static_cast<MoveTo*>(ActionInterval::reverse());
}

}  // namespace engine
