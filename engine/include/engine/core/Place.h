#pragma once

#include "engine/core/ActionInstant.h"
#include "engine/core/Types.h"

namespace engine {

/// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 position_;
};

}  // namespace engine
