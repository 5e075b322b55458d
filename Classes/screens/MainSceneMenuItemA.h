#pragma once

#include "engine/controls/MenuItemSprite.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/FiniteTimeAction.h"

// The start button's press effect: it grows to 1.1 while pressed and settles back to 1 over 0.5 s
// when released. MainSceneMenuItemA1 and A2 add their own turns and fades.
class MainSceneMenuItemA : public engine::MenuItemSprite {
public:
    // Tag of the press and release actions, so a new press replaces a running release.
    static constexpr int kEffectActionTag = 0x4d49;
    static constexpr float kReleaseSeconds = 0.5f;

    // Normal and selected images, and the function the item runs when released inside it. The
    // item's content size is the normal image's. Null without a normal image.
    static MainSceneMenuItemA* create(engine::Node* normal, engine::Node* selected, Callback callback);

    void selected() override;
    void unselected() override;

protected:
    friend class engine::CreateAccess;
    MainSceneMenuItemA() = default;
    template <typename Item>
    static Item* createItem(engine::Node* normal, engine::Node* selected, Callback callback);
    // The pressed look, set at once, and the action that brings the item back.
    virtual void showPressed();
    virtual engine::FiniteTimeAction* releaseAction();
};

template <typename Item>
Item* MainSceneMenuItemA::createItem(engine::Node* normal, engine::Node* selected, Callback callback) {
    return engine::createWith<Item>([&](Item& item) {
        return item.initWithNormalSprite(normal, selected, nullptr, std::move(callback));
    });
}
