#include "engine/core/RemoveSelf.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWith<RemoveSelf>([&](RemoveSelf& action) { return action.init(cleanup); });
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float t) {
    // The removal may stop this action or destroy the target, so no member is used after it.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

RemoveSelf* RemoveSelf::reverse() const {
    return static_cast<RemoveSelf*>(ActionInstant::reverse());
}

}  // namespace engine
