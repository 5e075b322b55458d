#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Base of the eases: runs an inner interval action over the same duration with its progress
/// reshaped by ease(t). Every ease maps 0 to 0 and 1 to 1.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    /// The reshaped progress for `t` in 0..1.
    virtual float ease(float t) const = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<ActionInterval> inner_;
};

/// Base of the eases with a rate (EaseIn, EaseOut, EaseInOut).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 2.0f;
};

}  // namespace engine
