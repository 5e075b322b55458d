#include "engine/controls/MenuItemLabel.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/ScaleTo.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createWith<MenuItemLabel>(
        [&](MenuItemLabel& item) { return item.initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label || !MenuItem::initWithCallback(std::move(callback))) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    originalScale_ = 1.0f;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_ == label || !label) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    label->setAnchorPoint(Vec2(0.0f, 0.0f));
    label->setPosition(Vec2(0.0f, 0.0f));
    addChild(label);
    // The item takes the label's size, so its bounding box matches what is drawn.
    setContentSize(label->getContentSize());
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    // The zoom is dropped and the resting scale restored before the callback runs.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // During a zoom the current scale is an in-between value, so the saved one is kept. Reading
    // 1.1 halfway from 1.0 to 1.2 would make the next target 1.32.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
    } else {
        originalScale_ = getScale();
    }
    Action* zoom = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.1f, originalScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // An unchanged state must not reach the colour swap: disabling twice would save the disabled
    // colour as the backup.
    if (enabled_ == enabled || !label_) {
        MenuItem::setEnabled(enabled);
        return;
    }
    if (!enabled) {
        colorBackup_ = label_->getColor();
        label_->setColor(disabledColor_);
    } else {
        label_->setColor(colorBackup_);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
