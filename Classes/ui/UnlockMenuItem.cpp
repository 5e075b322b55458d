#include "ui/UnlockMenuItem.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/core/ScaleTo.h"

namespace {
constexpr int kPressActionTag = 0x0a11;
}

UnlockMenuItem* UnlockMenuItem::create(engine::Node* normal, engine::Node* selected, Callback callback) {
    return engine::createWith<UnlockMenuItem>(
        [&](UnlockMenuItem& item) { return item.init(normal, selected, std::move(callback)); });
}

bool UnlockMenuItem::init(engine::Node* normal, engine::Node* selected, Callback callback) {
    if (normal == nullptr || selected == nullptr) {
        engine::log(engine::LogLevel::Warn, "UnlockMenuItem",
                    "a cell button needs its normal and pressed pictures");
        return false;
    }
    if (!initWithNormalSprite(normal, selected, nullptr, std::move(callback))) return false;
    setContentSize(normal->getContentSize());
    // The button grows from its middle instead of a corner.
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void UnlockMenuItem::selected() {
    stopActionByTag(kPressActionTag);
    engine::Action* grow = engine::ScaleTo::create(0.1f, 1.2f);
    grow->setTag(kPressActionTag);
    runAction(grow);
    engine::MenuItemSprite::selected();
}

void UnlockMenuItem::unselected() {
    stopActionByTag(kPressActionTag);
    // Released halfway, at about 1.1, it shrinks from there; the target is absolute, so the
    // resting scale is 1.
    engine::Action* settle = engine::ScaleTo::create(0.5f, 1.0f);
    settle->setTag(kPressActionTag);
    runAction(settle);
    engine::MenuItemSprite::unselected();
}
