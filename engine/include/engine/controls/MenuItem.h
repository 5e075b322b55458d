#pragma once
// MenuItem: a pressable element of a Menu. The menu tracks the touch; the item shows itself
// selected while the finger is on it and is activated when the finger is lifted on it.

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    virtual bool initWithCallback(Callback callback);

    /// Runs the callback (only when enabled).
    virtual void activate();
    /// The finger is on the item.
    virtual void selected();
    /// The finger left the item, or the press ended.
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    /// The area that takes touches, in the parent's (menu's) space.
    virtual Rect rect() const;

    void setCallback(Callback callback) { callback_ = std::move(callback); }

protected:
    friend class CreateAccess;
    MenuItem() = default;

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
