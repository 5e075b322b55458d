#include "engine/core/ScaleBy.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleBy>(
        [&](ScaleBy& action) { return action.initWithDuration(duration, scaleX, scaleY); });
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the delta set by the base: start 2 and factor 3 give 6 - 2 = 4.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::reverse() const {
    return create(duration_, 1.0f / endX_, 1.0f / endY_);
}

}  // namespace engine
