#include "engine/core/CallFuncND.h"

#include "engine/core/CreateHelper.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    return createWith<CallFuncND>(
        [&](CallFuncND& action) { return action.initWithFunction(std::move(function), data); });
}

bool CallFuncND::initWithFunction(std::function<void(Node*, void*)> function, void* data) {
    function_ = std::move(function);
    data_ = data;
    return true;
}

void CallFuncND::update(float t) {
    if (function_) function_(target_, data_);
}

CallFuncND* CallFuncND::clone() const {
    return create(function_, data_);
}

CallFuncND* CallFuncND::reverse() const {
    return create(function_, data_);
}

}  // namespace engine
