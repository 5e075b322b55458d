#include "engine/core/CallFuncN.h"

#include "engine/core/CreateHelper.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createWith<CallFuncN>(
        [&](CallFuncN& action) { return action.initWithFunction(std::move(function)); });
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float t) {
    if (function_) function_(target_);
}

CallFuncN* CallFuncN::clone() const {
    return create(function_);
}

CallFuncN* CallFuncN::reverse() const {
    return create(function_);
}

}  // namespace engine
