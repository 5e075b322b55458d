#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the target by an offset (reverse: the opposite offset).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    Vec2 delta_;
    Vec2 startPosition_;
};

}  // namespace engine
