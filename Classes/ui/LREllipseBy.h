#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

// Flies a node once around a tilted ellipse in its duration (the air-strike plane). The long axis
// lies along x before the ellipse is turned by `angle` degrees counter-clockwise about its centre.
// With leftStart the node starts at the left end and passes the top at a quarter of the way; without
// it starts at the right end and passes the bottom first. Either way it moves clockwise and closes
// the loop at the end. Only the node's position is set.
class LREllipseBy : public engine::ActionInterval {
public:
    // semiMinor b and focal distance c give the semi-major axis a = sqrt(b^2 + c^2). Null on failure.
    static LREllipseBy* create(float duration, bool leftStart, const engine::Vec2& center, float semiMinor,
                               float focalDistance, float angle);
    bool initWithDuration(float duration, bool leftStart, const engine::Vec2& center, float semiMinor,
                          float focalDistance, float angle);

    // The path at progress t, relative to the starting end: x from 0 to 2a, y from -b to b.
    float EllipseXat(float t) const;
    float EllipseYat(float t) const;

    void update(float t) override;
    LREllipseBy* clone() const override;
    // The same loop, run backwards.
    LREllipseBy* reverse() const override;

    float getSemiMajor() const { return semiMajor; }

private:
    friend class engine::CreateAccess;
    LREllipseBy() = default;
    static double fraction(float t);

    bool leftStart = true;
    engine::Vec2 center;
    float semiMajor = 0.0f;
    float semiMinor = 0.0f;
    float focalDistance = 0.0f;
    float angle = 0.0f;
    bool backwards_ = false;
};
