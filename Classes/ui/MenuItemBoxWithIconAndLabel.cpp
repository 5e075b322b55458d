#include "ui/MenuItemBoxWithIconAndLabel.h"

#include "ui/UiKit.h"

#include "engine/core/CreateHelper.h"

MenuItemBoxWithIconAndLabel* MenuItemBoxWithIconAndLabel::create(engine::Node* box, engine::Node* icon,
                                                                 engine::Node* label, Callback callback) {
    return engine::createWith<MenuItemBoxWithIconAndLabel>([&](MenuItemBoxWithIconAndLabel& item) {
        return item.initWithBox(box, icon, label, std::move(callback));
    });
}

bool MenuItemBoxWithIconAndLabel::initWithBox(engine::Node* box, engine::Node* icon, engine::Node* label,
                                              Callback callback) {
    // The base gets no label because it would centre it; it must run first, since placeOnBox()
    // measures from the content size set there.
    if (!MenuItemLittleBoxWithLabel::initWithBox(box, nullptr, std::move(callback))) return false;
    if (icon != nullptr) setIcon(icon);
    if (label != nullptr) setLabel(label);
    return true;
}

void MenuItemBoxWithIconAndLabel::setIcon(engine::Node* icon) {
    placeOnBox(icon_, icon, 1, 0.0f);
}

void MenuItemBoxWithIconAndLabel::setLabel(engine::Node* label) {
    // Layer 2 keeps the label in front of the icon on layer 1.
    placeOnBox(label_, label, 2, UiKit::points(25));
}
