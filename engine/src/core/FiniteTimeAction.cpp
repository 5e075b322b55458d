/*
 * Narrows what Action's clone and reverse return; the casts are unchecked, so the objects must be
 * FiniteTimeActions.
 */
#include "engine/core/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::clone() const {
    return static_cast<FiniteTimeAction*>(Action::clone());
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return static_cast<FiniteTimeAction*>(Action::reverse());
}

}  // namespace engine
