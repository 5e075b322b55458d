#pragma once

#include "engine/controls/MenuItemSprite.h"

// The button table cells carry: it grows to 1.2 in 0.1 s while pressed and settles back to 1 in
// 0.5 s when released or pressed off.
class UnlockMenuItem : public engine::MenuItemSprite {
public:
    static UnlockMenuItem* create(engine::Node* normal, engine::Node* selected, Callback callback);
    virtual bool init(engine::Node* normal, engine::Node* selected, Callback callback);

    void selected() override;
    void unselected() override;

protected:
    friend class engine::CreateAccess;
    UnlockMenuItem() = default;
};
