#include "engine/core/BezierTo.h"

#include "engine/core/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    BezierBy::initWithDuration(duration, config);
    absolute_ = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    config_.controlPoint_1 = absolute_.controlPoint_1 - start;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start;
    config_.endPosition = absolute_.endPosition - start;
}

BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}

BezierTo* BezierTo::reverse() const {
    return static_cast<BezierTo*>(ActionInterval::reverse());
}

}  // namespace engine
