/*
 * Declares a timed action that takes its duration and destination at creation and its node only in
 * startWithTarget(), so it can be built before the node exists.
 */
#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the target to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 endPosition_;
    Vec2 startPosition_;
    Vec2 delta_;
};

}  // namespace engine
