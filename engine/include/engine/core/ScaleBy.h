#pragma once

#include "engine/core/ScaleTo.h"

namespace engine {

/// Multiplies the target's scales by the given factors (reverse: the inverse factors).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

}  // namespace engine
