/*
 * Unregisters a dying delegate from the live dispatchers, so none keeps its pointer.
 */
#include "engine/core/TextInputDelegate.h"

#include "engine/core/TextInputDispatcher.h"

namespace engine {

TextInputDelegate::~TextInputDelegate() {
    TextInputDispatcher::forgetDelegateEverywhere(this);
}

}  // namespace engine
