#include "engine/core/KeypadDispatcher.h"

#include <algorithm>
#include <mutex>

#include "engine/core/KeypadDelegate.h"
#include "engine/core/SingletonScope.h"

namespace engine {

namespace {
std::vector<KeypadDispatcher*>& liveDispatchers() {
    static ScopedSlot<std::vector<KeypadDispatcher*>*>
        dispatchers;  // the process one outlives exit-time destructors
    return dispatchers.instance([] { return new std::vector<KeypadDispatcher*>(); });
}
}  // namespace

KeypadDispatcher::KeypadDispatcher() {
    liveDispatchers().push_back(this);
}

KeypadDispatcher::~KeypadDispatcher() {
    auto& live = liveDispatchers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // A delegate is held once at most, so a repeated add does not deliver a key twice.
    if (delegate == nullptr || isRegistered(delegate)) return;
    delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

void KeypadDispatcher::removeAllDelegates() {
    delegates_.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

bool KeypadDispatcher::dispatchKeypad(Key key) {
    // Iterates over a copy because a callback may add or remove delegates, which would invalidate
    // iterators into delegates_. One added during the loop waits for the next key.
    const std::vector<KeypadDelegate*> targets = delegates_;
    bool delivered = false;
    for (KeypadDelegate* delegate : targets) {
        if (!isRegistered(delegate)) continue;  // removed by an earlier delegate of this key
        delivered = true;
        if (key == Key::Back) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
    // True if at least one delegate was called, whatever it did with the key.
    return delivered;
}

void KeypadDispatcher::forgetDelegateEverywhere(KeypadDelegate* delegate) {
    for (KeypadDispatcher* dispatcher : liveDispatchers()) dispatcher->removeDelegate(delegate);
}

}  // namespace engine
