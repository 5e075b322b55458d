#include "engine/core/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
// The sum may leave the byte range, so it is rounded and clamped before the cast: from 200 with
// delta 100 gives 250 at t = 0.5 and 255, not 300, at t = 1.
std::uint8_t channel(std::int16_t from, std::int16_t delta, float t) {
    const long value = std::lround(from + delta * t);
    return static_cast<std::uint8_t>(std::clamp<long>(value, 0, 255));
}
}  // namespace

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                       std::int16_t deltaBlue) {
    return createWith<TintBy>(
        [&](TintBy& action) { return action.initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                              std::int16_t deltaBlue) {
    ActionInterval::initWithDuration(duration);
    deltaR_ = deltaRed;
    deltaG_ = deltaGreen;
    deltaB_ = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    fromR_ = c.r;
    fromG_ = c.g;
    fromB_ = c.b;
}

void TintBy::update(float t) {
    if (target_) {
        target_->setColor(
            Color3B(channel(fromR_, deltaR_, t), channel(fromG_, deltaG_, t), channel(fromB_, deltaB_, t)));
    }
}

TintBy* TintBy::clone() const {
    return create(duration_, deltaR_, deltaG_, deltaB_);
}

TintBy* TintBy::reverse() const {
    // Negating promotes to int, hence the casts back. The reverse starts from whatever colour the
    // target has when it begins.
    return create(duration_, static_cast<std::int16_t>(-deltaR_), static_cast<std::int16_t>(-deltaG_),
                  static_cast<std::int16_t>(-deltaB_));
}

}  // namespace engine
