/*
 * Passes time, scaled by a factor, to one wrapped interval action, which may itself be a
 * RepeatForever.
 */
#pragma once

#include "engine/core/Action.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an interval action at `speed` times real time (changeable while running).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);

    float getSpeed() const { return speed_; }
    // Stores the factor alone; the inner action is neither touched nor restarted.
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;

private:
    // Retained here, so an autoreleased action outlives the frame that created it.
    RefPtr<ActionInterval> inner_;
    float speed_ = 1.0f;
};

}  // namespace engine
