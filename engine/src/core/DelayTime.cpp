#include "engine/core/DelayTime.h"

#include "engine/core/CreateHelper.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createWith<DelayTime>([&](DelayTime& action) { return action.initWithDuration(duration); });
}

void DelayTime::update(float t) {}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace engine
