/*
 * Flips the target's visibility on each update() call, so the effect depends on how often that
 * runs; two flips cancel, hence reverse() is another toggle.
 */
#include "engine/core/ToggleVisibility.h"

#include "engine/core/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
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
