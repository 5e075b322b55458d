#include "engine/core/FadeIn.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/FadeOut.h"
#include "engine/core/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createWith<FadeIn>([&](FadeIn& action) { return action.initWithDuration(duration); });
}

void FadeIn::update(float t) {
    if (target_)
        target_->setOpacity(
            static_cast<std::uint8_t>(std::lround(255.0f * std::fmin(1.0f, std::fmax(0.0f, t)))));
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace engine
