#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Makes the target invisible (reverse: Show).
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace engine
