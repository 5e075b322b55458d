#pragma once
// Hands the back and menu keys to every registered delegate, in the order they were added.
// Changes made during a dispatch take effect for the next key.

#include <vector>

namespace engine {

class KeypadDelegate;

class KeypadDispatcher {
public:
    enum class Key { Back, Menu };

    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    /// Returns true when some delegate received the key.
    bool dispatchKeypad(Key key);

    /// Drops `delegate` from every live dispatcher (called by ~KeypadDelegate).
    static void forgetDelegateEverywhere(KeypadDelegate* delegate);

private:
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
