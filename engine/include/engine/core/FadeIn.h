#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Fades the target in: opacity goes from 0 to 255 (reverse: FadeOut).
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
};

}  // namespace engine
