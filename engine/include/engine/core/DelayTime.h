#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Does nothing for its duration (for sequences).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
