/*
 * Animates a target's x and y scales independently, from a start pair to an end pair over the
 * duration.
 */
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Scales the target to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    // Shared with ScaleBy, which replaces startWithTarget but inherits update, so both classes
    // must give these fields the same meaning.
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
    float deltaX_ = 0.0f, deltaY_ = 0.0f;
};

}  // namespace engine
