/*
 * Removes a dying delegate from the live dispatchers, claims included.
 */
#include "engine/core/TouchDelegate.h"

#include "engine/core/TouchDispatcher.h"

namespace engine {

TouchDelegate::~TouchDelegate() {
    TouchDispatcher::forgetDelegateEverywhere(this);
}

}  // namespace engine
