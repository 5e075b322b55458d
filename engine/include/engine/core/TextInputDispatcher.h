#pragma once
// Connects text fields to the platform's text input. The platform feeds typed UTF-8 text and
// deletes; a field attaches itself to receive them. The keyboard listener is told when text input
// should start (a field attached) or stop (detached).

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class TextInputDelegate;

class TextInputDispatcher {
public:
    TextInputDispatcher();
    ~TextInputDispatcher();
    TextInputDispatcher(const TextInputDispatcher&) = delete;
    TextInputDispatcher& operator=(const TextInputDispatcher&) = delete;

    /// Makes `delegate` the receiver; false when it or the current receiver refuses.
    bool attachDelegateWithIME(TextInputDelegate* delegate);
    /// Detaches `delegate` if it is the receiver; false otherwise or when it refuses.
    bool detachDelegateWithIME(TextInputDelegate* delegate);
    /// Forgets `delegate` without asking (it is going away).
    void removeDelegate(TextInputDelegate* delegate);
    TextInputDelegate* getAttachedDelegate() const { return attached_; }

    // From the platform.
    void dispatchInsertText(const char* text, std::size_t length);
    void dispatchInsertText(const std::string& text) { dispatchInsertText(text.data(), text.size()); }
    void dispatchDeleteBackward();

    /// Called with true when a receiver attaches and false when it detaches.
    void setKeyboardListener(std::function<void(bool open)> listener) {
        keyboardListener_ = std::move(listener);
    }

    static void forgetDelegateEverywhere(TextInputDelegate* delegate);

private:
    TextInputDelegate* attached_ = nullptr;
    std::function<void(bool)> keyboardListener_;
};

}  // namespace engine
