#include "engine/core/FadeOut.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/FadeIn.h"
#include "engine/core/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createWith<FadeOut>([&](FadeOut& action) { return action.initWithDuration(duration); });
}

void FadeOut::update(float t) {
    if (target_)
        target_->setOpacity(
            static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - std::fmin(1.0f, std::fmax(0.0f, t))))));
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
