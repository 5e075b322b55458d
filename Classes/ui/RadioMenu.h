#pragma once

#include <vector>

#include "engine/controls/Menu.h"

// A menu whose items behave as radio buttons: the last activated item stays showing as selected.
// A press shows the pressed item; releasing it (or releasing off every item) activates it;
// releasing over another item cancels the press. Without a selection the pressed item is
// activated but nothing stays chosen.
class RadioMenu : public engine::Menu {
public:
    template <typename... Items>
    static RadioMenu* create(engine::MenuItem* first, Items... more) {
        std::vector<engine::MenuItem*> items;
        collect(items, first);
        (collect(items, more), ...);
        return createWithArray(items);
    }
    static RadioMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

    // Shows `item` as chosen (the previous one as not).
    void setSelectedItem_(engine::MenuItem* item);
    engine::MenuItem* getChosenItem() const { return chosen_; }
    engine::MenuItem* getPressedItem() const { return pressed_; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    friend class engine::CreateAccess;
    RadioMenu() = default;
    void checkTracking(const char* function);

    engine::MenuItem* chosen_ = nullptr;
    engine::MenuItem* pressed_ = nullptr;
};
