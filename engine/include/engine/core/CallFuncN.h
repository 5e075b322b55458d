#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

/// Calls a function with the target node when reached.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool initWithFunction(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
