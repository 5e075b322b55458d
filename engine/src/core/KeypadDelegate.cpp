/*
 * A dying delegate removes itself from every live dispatcher, leaving no dangling pointers.
 */
#include "engine/core/KeypadDelegate.h"

#include "engine/core/KeypadDispatcher.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() {
    KeypadDispatcher::forgetDelegateEverywhere(this);
}

}  // namespace engine
