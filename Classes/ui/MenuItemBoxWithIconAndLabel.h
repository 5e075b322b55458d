#pragma once

#include "ui/MenuItemLittleBoxWithLabel.h"

// A pressable box with an icon centred on it and a label 25 points above the centre.
class MenuItemBoxWithIconAndLabel : public MenuItemLittleBoxWithLabel {
public:
    static MenuItemBoxWithIconAndLabel* create(engine::Node* box, engine::Node* icon, engine::Node* label,
                                               Callback callback);
    virtual bool initWithBox(engine::Node* box, engine::Node* icon, engine::Node* label, Callback callback);

    // Replace the icon or the label (the old one is removed).
    void setIcon(engine::Node* icon);
    void setLabel(engine::Node* label);
    engine::Node* getIcon() const { return icon_; }

protected:
    friend class engine::CreateAccess;
    MenuItemBoxWithIconAndLabel() = default;
    using MenuItemLittleBoxWithLabel::initWithBox;
    engine::Node* icon_ = nullptr;
};
