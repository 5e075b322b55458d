/*
 * Shifts a colour by a signed amount per channel, relative to the colour the target has at the
 * start.
 */
#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace engine {

/// Adds signed deltas to the target's colour channels (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);
    bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    // Signed and wider than a colour byte, since deltas may be negative and sums may overshoot:
    // 200 plus 100 is 300, clamped to 255.
    std::int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    std::int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

}  // namespace engine
