#pragma once

namespace engine {

/// Receives the back key (Escape on the desktop, back on Android) and the menu key.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace engine
