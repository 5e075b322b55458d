#pragma once
// MenuItemLabel: a menu item showing a label (any node, usually a LabelTTF or LabelBMFont).
// Pressed, it zooms to 1.2 times its scale; disabled, the label is tinted with the disabled
// colour.

#include "engine/controls/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0xC0C1;

    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    virtual bool initWithLabel(Node* label, Callback callback);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    friend class CreateAccess;
    MenuItemLabel() = default;

    Node* label_ = nullptr;
    Color3B colorBackup_ = Color3B::WHITE;
    Color3B disabledColor_ = Color3B(126, 126, 126);
    float originalScale_ = 1.0f;
};

}  // namespace engine
