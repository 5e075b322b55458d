#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Makes the target visible (reverse: Hide).
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace engine
