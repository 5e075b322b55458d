#include "engine/core/ToggleVisibility.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    // Nothing to check: the object is whole once constructed.
    return createWith<ToggleVisibility>([](ToggleVisibility&) { return true; });
}

void ToggleVisibility::update(float t) {
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

}  // namespace engine
