#include "engine/core/RotateTo.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWith<RotateTo>([&](RotateTo& action) { return action.initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    destination_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fold the start into (-360, 360) and shorten the turn by at most one circle: a target within
    // a circle is reached the short way, while a target many circles away (a spinning wheel that
    // rotates to 7200 + x degrees) still spins all but one of those circles.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = destination_ - start_;
    if (delta_ > 180.0f) delta_ -= 360.0f;
    if (delta_ < -180.0f) delta_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, destination_);
}

RotateTo* RotateTo::reverse() const {
    return static_cast<RotateTo*>(ActionInterval::reverse());
}

}  // namespace engine
