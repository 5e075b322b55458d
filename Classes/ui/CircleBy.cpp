#include "ui/CircleBy.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

CircleBy* CircleBy::create(float duration, const engine::Vec2& center, float radius) {
    return engine::createWith<CircleBy>(
        [&](CircleBy& action) { return action.init(duration, center, radius); });
}

bool CircleBy::init(float duration, const engine::Vec2& circleCenter, float circleRadius) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    center = circleCenter;
    radius = circleRadius;
    // At 60 frames per second, 2 seconds are 120 frames, so each call turns the node by 3 degrees.
    const double frames =
        static_cast<double>(duration) / engine::Director::getInstance()->getAnimationInterval();
    // A duration shorter than one frame turns once per call instead of dividing by zero.
    angleStep = frames >= 1.0 ? kTwoPi / frames : kTwoPi;
    callCount = 1.0f;
    return true;
}

void CircleBy::update(float t) {
    // The count starts at 1, so the first call already stands one step past the top. A quarter
    // turn puts the node at center.x + radius, level with the centre.
    const double theta = angleStep * callCount;
    if (engine::Node* node = getTarget()) {
        node->setPosition(engine::Vec2(center.x + radius * static_cast<float>(std::sin(theta)),
                                       center.y + radius * static_cast<float>(std::cos(theta))));
    }
    callCount += 1.0f;
}

CircleBy* CircleBy::clone() const {
    // The copy goes through init() and starts its own count at 1.
    return create(getDuration(), center, radius);
}
