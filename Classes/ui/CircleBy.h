#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

// Turns a node around a circle, clockwise from the top, one fixed step per frame: the step is a full
// turn divided by the number of frames the duration lasts at the director's animation interval, so
// at the nominal frame rate one turn takes the duration (the sunflower's suns). Only the position is
// set; the progress the engine passes is not used. The frame count is not reset when the same
// instance runs again.
class CircleBy : public engine::ActionInterval {
public:
    static CircleBy* create(float duration, const engine::Vec2& center, float radius);
    bool init(float duration, const engine::Vec2& center, float radius);

    void update(float t) override;
    CircleBy* clone() const override;

    double getStep() const { return angleStep; }

private:
    friend class engine::CreateAccess;
    CircleBy() = default;

    engine::Vec2 center;
    float radius = 0.0f;
    double angleStep = 0.0;  // radians per call
    float callCount = 1.0f;  // number of the next call
};
