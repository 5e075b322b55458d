#include "engine/core/TextInputDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/core/SingletonScope.h"
#include "engine/core/TextInputDelegate.h"

namespace engine {

namespace {
std::vector<TextInputDispatcher*>& liveDispatchers() {
    static ScopedSlot<std::vector<TextInputDispatcher*>*>
        dispatchers;  // the process one outlives exit-time destructors
    return dispatchers.instance([] { return new std::vector<TextInputDispatcher*>(); });
}
}  // namespace

TextInputDispatcher::TextInputDispatcher() {
    liveDispatchers().push_back(this);
}

TextInputDispatcher::~TextInputDispatcher() {
    auto& live = liveDispatchers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool TextInputDispatcher::attachDelegateWithIME(TextInputDelegate* delegate) {
    if (delegate == nullptr) return false;
    if (delegate == attached_) return true;
    // Both refusals come before anything changes, so a failed attach leaves the current delegate
    // in place.
    if (!delegate->canAttachWithIME()) return false;
    if (attached_ != nullptr) {
        if (!attached_->canDetachWithIME()) return false;
        TextInputDelegate* previous = attached_;
        // Cleared before the callback, which therefore sees nothing attached. On a hand-over the
        // listener hears true without a false in between.
        attached_ = nullptr;
        previous->didDetachWithIME();
    }
    attached_ = delegate;
    delegate->didAttachWithIME();
    if (keyboardListener_) keyboardListener_(true);
    return true;
}

bool TextInputDispatcher::detachDelegateWithIME(TextInputDelegate* delegate) {
    if (delegate == nullptr || delegate != attached_) return false;
    if (!delegate->canDetachWithIME()) return false;
    attached_ = nullptr;
    delegate->didDetachWithIME();
    if (keyboardListener_) keyboardListener_(false);
    return true;
}

// Calls nothing on the delegate, because its base destructor also comes through here, when derived
// overrides are already gone.
void TextInputDispatcher::removeDelegate(TextInputDelegate* delegate) {
    if (delegate != nullptr && delegate == attached_) {
        attached_ = nullptr;
        if (keyboardListener_) keyboardListener_(false);
    }
}

void TextInputDispatcher::dispatchInsertText(const char* text, std::size_t length) {
    if (attached_ != nullptr && text != nullptr && length > 0) attached_->insertText(text, length);
}

void TextInputDispatcher::dispatchDeleteBackward() {
    if (attached_ != nullptr) attached_->deleteBackward();
}

void TextInputDispatcher::forgetDelegateEverywhere(TextInputDelegate* delegate) {
    for (TextInputDispatcher* dispatcher : liveDispatchers()) dispatcher->removeDelegate(delegate);
}

}  // namespace engine
