/*
 * Does all its work in one step: whatever dt is, update receives 1.
 */
#include "engine/core/ActionInstant.h"

namespace engine {

void ActionInstant::step(float dt) {
    update(1.0f);
}

ActionInstant* ActionInstant::clone() const {
    return static_cast<ActionInstant*>(Action::clone());
}

ActionInstant* ActionInstant::reverse() const {
    return static_cast<ActionInstant*>(Action::reverse());
}

}  // namespace engine
