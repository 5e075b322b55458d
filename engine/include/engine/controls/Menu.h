#pragma once
// Menu: a layer of MenuItems that takes single touches. A press selects the item under the finger;
// moving onto another item moves the selection, moving off every item clears it; lifting the
// finger activates the item still selected. So an item fires only when released inside it.
//
// Like the classic engine menu, a Menu fills the window, ignores its anchor point and starts at
// the window's centre: items placed at (0, 0) appear in the middle of the screen. It registers as
// a swallowing targeted touch delegate at kDefaultHandlerPriority (-128, before ordinary layers).

#include <cstddef>
#include <vector>

#include "engine/controls/MenuItem.h"
#include "engine/core/Layer.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kDefaultHandlerPriority = -128;
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    /// A menu of the given items; null arguments (the classic terminator) are skipped.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... more) {
        std::vector<MenuItem*> items;
        collect(items, first);
        (collect(items, more), ...);
        return createWithArray(items);
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    /// Menus hold menu items only; other nodes are refused with a log line.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    /// Changes the touch priority (registered menus re-register).
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

protected:
    friend class CreateAccess;
    Menu() = default;
    static void collect(std::vector<MenuItem*>& items, MenuItem* item) {
        if (item) items.push_back(item);
    }
    static void collect(std::vector<MenuItem*>&, std::nullptr_t) {}
    /// The enabled, visible item under `touch`, or null (the last added wins where items overlap).
    virtual MenuItem* itemForTouch(Touch* touch);

    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
