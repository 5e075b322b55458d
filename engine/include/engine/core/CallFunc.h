/*
 * Wraps a callable without parameters as an instant action, whose single step reaches it through
 * update.
 */
#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

/// Calls a function when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool initWithFunction(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    // Anything captured by pointer or reference must stay valid until the action runs.
    std::function<void()> function_;
};

}  // namespace engine
