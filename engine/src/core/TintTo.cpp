#include "engine/core/TintTo.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    const float value = from + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}
}  // namespace

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return createWith<TintTo>(
        [&](TintTo& action) { return action.initWithDuration(duration, Color3B(red, green, blue)); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    to_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(Color3B(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

TintTo* TintTo::reverse() const {
    // Passes on the base class's result; static_cast keeps a null as null and does not check the
    // type.
    return static_cast<TintTo*>(ActionInterval::reverse());
}

}  // namespace engine
