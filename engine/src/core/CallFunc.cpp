#include "engine/core/CallFunc.h"

#include "engine/core/CreateHelper.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createWith<CallFunc>(
        [&](CallFunc& action) { return action.initWithFunction(std::move(function)); });
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float t) {
    if (function_) function_();
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

CallFunc* CallFunc::reverse() const {
    return create(function_);
}

}  // namespace engine
