#include "ui/LREllipseBy.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

LREllipseBy* LREllipseBy::create(float duration, bool leftStart, const engine::Vec2& center, float semiMinor,
                                 float focalDistance, float angle) {
    return engine::createWith<LREllipseBy>([&](LREllipseBy& action) {
        return action.initWithDuration(duration, leftStart, center, semiMinor, focalDistance, angle);
    });
}

bool LREllipseBy::initWithDuration(float duration, bool isLeftStart, const engine::Vec2& ellipseCenter,
                                   float b, float c, float turn) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    leftStart = isLeftStart;
    center = ellipseCenter;
    semiMinor = b;
    focalDistance = c;
    angle = turn;
    // With b = 3 and c = 4, a is 5.
    semiMajor = static_cast<float>(std::sqrt(static_cast<double>(b) * b + static_cast<double>(c) * c));
    return true;
}

double LREllipseBy::fraction(float t) {
    double progress = t;
    // Only values above 1 wrap: 1.25 becomes 0.25, while 1 stays 1 and still meets the start point
    // through the cosine.
    if (progress > 1.0) progress -= std::floor(progress);
    return progress;
}

float LREllipseBy::EllipseXat(float t) const {
    const double a = semiMajor;
    const double c = std::cos(kTwoPi * fraction(t));
    return static_cast<float>(leftStart ? a - a * c : a + a * c);
}

float LREllipseBy::EllipseYat(float t) const {
    const double b = semiMinor;
    const double s = std::sin(kTwoPi * fraction(t));
    return static_cast<float>(leftStart ? b * s : -b * s);
}

void LREllipseBy::update(float t) {
    if (backwards_) t = 1.0f - static_cast<float>(fraction(t));
    if (engine::Node* node = getTarget()) {
        // EllipseXat() counts from the left end, so a is taken off again: with a = 5, b = 3 and
        // leftStart, t = 0.25 gives (5, 3), a point 3 above the centre before the turn.
        const engine::Vec2 onPath(center.x + EllipseXat(t) - semiMajor, center.y + EllipseYat(t));
        node->setPosition(onPath.rotateByAngle(center, angle * kDegreesToRadians));
    }
    ActionInterval::update(t);
}

LREllipseBy* LREllipseBy::clone() const {
    LREllipseBy* copy = create(getDuration(), leftStart, center, semiMinor, focalDistance, angle);
    // create() yields a forward action, so the direction is copied separately; reverse() builds on
    // this copy and flips it.
    if (copy != nullptr) copy->backwards_ = backwards_;
    return copy;
}

LREllipseBy* LREllipseBy::reverse() const {
    LREllipseBy* copy = clone();
    if (copy != nullptr) copy->backwards_ = !backwards_;
    return copy;
}
