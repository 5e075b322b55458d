#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Fades the target out: opacity goes from 255 to 0 (reverse: FadeIn).
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
};

}  // namespace engine
