#include "ui/RadioMenu.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"

RadioMenu* RadioMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::createWith<RadioMenu>([&](RadioMenu& menu) { return menu.initWithArray(items); });
}

// Changes the display and the stored choice without activating the item; null clears the choice.
void RadioMenu::setSelectedItem_(engine::MenuItem* item) {
    if (chosen_ != nullptr && chosen_ != item) chosen_->unselected();
    chosen_ = item;
    if (chosen_ != nullptr) chosen_->selected();
}

void RadioMenu::checkTracking(const char* function) {
    if (state_ != State::TrackingTouch)
        engine::logAssertion("RadioMenu", "RadioMenu", function, __LINE__);  // invalid menu state
}

bool RadioMenu::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (state_ != State::Waiting || !isVisible() || !enabled_) return false;
    for (engine::Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
        if (!ancestor->isVisible()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    item->selected();
    pressed_ = item;
    // The choice is only hidden here, not forgotten, so a cancelled press can show it again.
    if (chosen_ != nullptr && chosen_ != item) chosen_->unselected();
    state_ = State::TrackingTouch;
    return true;
}

void RadioMenu::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    checkTracking("ccTouchMoved");
    engine::MenuItem* item = touch != nullptr ? itemForTouch(touch) : nullptr;
    // Sliding off all items keeps the last pressed one, which a release there then activates.
    if (item == nullptr || item == pressed_) return;
    if (pressed_ != nullptr) pressed_->unselected();
    item->selected();
    pressed_ = item;
}

void RadioMenu::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    checkTracking("ccTouchEnded");
    engine::MenuItem* item = touch != nullptr ? itemForTouch(touch) : nullptr;
    if (item != nullptr && item != pressed_) {
        if (pressed_ != nullptr) pressed_->unselected();
        // Comes after the unselect above, so that if the pressed item is also the choice it ends
        // up shown as selected.
        if (chosen_ != nullptr) chosen_->selected();
    } else if (pressed_ != nullptr) {
        // Stored before activate(), so a callback that reads getChosenItem() sees the new choice.
        if (chosen_ != nullptr) chosen_ = pressed_;
        engine::MenuItem* activated = pressed_;
        activated->activate();
        activated->selected();
    }
    pressed_ = nullptr;
    // Reset only after the callback, so ccTouchBegan() refuses new touches while it runs.
    state_ = State::Waiting;
}

void RadioMenu::ccTouchCancelled(engine::Touch*, engine::Event*) {
    checkTracking("ccTouchCancelled");
    if (chosen_ != nullptr) chosen_->selected();
    if (pressed_ != nullptr && pressed_ != chosen_) pressed_->unselected();
    pressed_ = nullptr;
    state_ = State::Waiting;
}
