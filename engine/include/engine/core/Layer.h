#pragma once
// Layer: a full-screen node that can take touches and the back key.
//
// With touch enabled, a running layer is registered with the director's touch dispatcher: by
// default as a standard (all-at-once) delegate, or as a swallowing targeted delegate in one-by-one
// mode, at the layer's touch priority. Registration happens in onEnter (through the overridable
// registerWithTouchDispatcher) and is undone in onExit; turning touch on or off while running
// (re)registers at once. Keypad enabling works the same with the keypad dispatcher.

#include "engine/core/KeypadDelegate.h"
#include "engine/core/Node.h"
#include "engine/core/StandardTouchDelegate.h"
#include "engine/core/TargetedTouchDelegate.h"

namespace engine {

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    Layer();
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;
    ~Layer() override;

    /// Registers this layer with the touch dispatcher (called on enter when touch is enabled).
    virtual void registerWithTouchDispatcher();
    /// Removes this layer from the touch dispatcher.
    virtual void unregisterWithTouchDispatcher();

    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    /// Lower values are asked first. Re-registers when the layer is registered.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    virtual void setKeypadEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
};

}  // namespace engine
