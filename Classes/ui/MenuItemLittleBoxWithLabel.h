#pragma once

#include "engine/controls/MenuItemSprite.h"

// A pressable box inside a window: the box picture (normal, selected and disabled alike) with a
// label centred on it. The item is the box's size.
class MenuItemLittleBoxWithLabel : public engine::MenuItemSprite {
public:
    static MenuItemLittleBoxWithLabel* create(engine::Node* box, engine::Node* label, Callback callback);
    virtual bool initWithBox(engine::Node* box, engine::Node* label, Callback callback);

    // Replaces the label (the old one is removed).
    void setLabel(engine::Node* label);
    engine::Node* getLabel() const { return label_; }

    void selected() override;
    void unselected() override;

protected:
    friend class engine::CreateAccess;
    MenuItemLittleBoxWithLabel() = default;
    void placeOnBox(engine::Node*& slot, engine::Node* node, int z, float dy);
    engine::Node* label_ = nullptr;
};
