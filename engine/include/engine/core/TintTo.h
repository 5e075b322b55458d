#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

/// Changes the target's colour from its current value to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
