#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

/// One finger (or the mouse). Locations are in points, origin at the bottom left of the design area.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    /// The location before the last move.
    Vec2 getPreviousLocation() const { return previousLocation_; }
    /// Where the touch began.
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    /// Starts the touch at `location` (all three locations equal).
    void setTouchInfo(int id, const Vec2& location);
    /// Moves the touch: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
