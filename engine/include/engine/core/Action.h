#pragma once
// Action: something that changes a node over time, run by the action manager
// (node->runAction(action)).
//
// The manager calls startWithTarget once when the action is run, then step(dt) once per frame
// until isDone(), then stop(). Interval actions turn step into update(t) with t going from 0 to 1
// over their duration; derive from ActionInterval for custom timed actions (override
// startWithTarget to capture the start state, update(t) to apply it, and clone/reverse).

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// An independent copy (autoreleased), or null when the action cannot be copied.
    virtual Action* clone() const;
    /// The reverse action (autoreleased), or null (with a log line) when it has none.
    virtual Action* reverse() const;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    /// Called when the action finishes or is stopped; the action forgets its target.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt);
    /// Applies progress `t` in 0..1 (eases may pass values outside while overshooting).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    /// The node the action was started on (kept after stop).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
