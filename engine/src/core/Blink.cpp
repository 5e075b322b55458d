#include "engine/core/Blink.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    return createWith<Blink>([&](Blink& action) { return action.initWithDuration(duration, times); });
}

bool Blink::initWithDuration(float duration, unsigned times) {
    ActionInterval::initWithDuration(duration);
    // Zero would make update divide by zero.
    times_ = times == 0 ? 1 : times;
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must come before the base stop(), which clears the target.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // The finishing update changes nothing; stop() sets the final visibility.
    if (!target_ || isDone()) return;
    // Each blink is hidden for the first half of its slice and shown for the second.
    const float slice = 1.0f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden, and t = 0.8 leaves 0.3, shown.
    const float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2.0f);
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

Blink* Blink::reverse() const {
    return create(duration_, times_);
}

}  // namespace engine
