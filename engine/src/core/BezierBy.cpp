#include "engine/core/BezierBy.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createWith<BezierBy>([&](BezierBy& action) { return action.initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    config_ = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so running the action again continues from wherever the node is then.
    startPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const float x =
        bezierAt(0.0f, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    const float y =
        bezierAt(0.0f, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(startPosition_ + Vec2(x, y));
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, as offsets from its end.
    BezierConfig r;
    // The control points swap roles. On one axis, offsets 1, 3 and end 4 become -1, -3 and end -4.
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    r.endPosition = -config_.endPosition;
    return create(duration_, r);
}

}  // namespace engine
