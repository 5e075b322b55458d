/*
 * An instant action that is its own opposite: flipping twice restores the visibility, so reverse
 * returns the same type.
 */
#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

}  // namespace engine
