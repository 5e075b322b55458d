#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace engine {

/// Changes the target's opacity from its current value to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

private:
    std::uint8_t to_ = 255;
    std::uint8_t from_ = 255;
};

}  // namespace engine
