#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

/// Calls a function with the target node and a data pointer when reached.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    bool initWithFunction(std::function<void(Node*, void*)> function, void* data);
    void update(float t) override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override;

private:
    std::function<void(Node*, void*)> function_;
    void* data_ = nullptr;
};

}  // namespace engine
