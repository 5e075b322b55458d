#include "engine/core/BezierTo.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createWith<BezierTo>([&](BezierTo& action) { return action.initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    BezierBy::initWithDuration(duration, config);
    absolute_ = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // Derived from absolute_ each time, so a restart elsewhere still reaches the same end: end 10
    // from start 4 gives offset 6.
    config_.controlPoint_1 = absolute_.controlPoint_1 - start;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start;
    config_.endPosition = absolute_.endPosition - start;
}

BezierTo* BezierTo::clone() const {
    // config_ may already hold offsets from an earlier start, so the copy uses absolute_.
    return create(duration_, absolute_);
}

BezierTo* BezierTo::reverse() const {
    return static_cast<BezierTo*>(ActionInterval::reverse());
}

}  // namespace engine
