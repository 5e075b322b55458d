#include "ui/MenuItemLittleBoxWithLabel.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"

MenuItemLittleBoxWithLabel* MenuItemLittleBoxWithLabel::create(engine::Node* box, engine::Node* label,
                                                               Callback callback) {
    return engine::createWith<MenuItemLittleBoxWithLabel>(
        [&](MenuItemLittleBoxWithLabel& item) { return item.initWithBox(box, label, std::move(callback)); });
}

bool MenuItemLittleBoxWithLabel::initWithBox(engine::Node* box, engine::Node* label, Callback callback) {
    if (box == nullptr) {
        engine::log(engine::LogLevel::Warn, "MenuItemLittleBoxWithLabel", "no box node given");
        return false;
    }
    // One node stands for all three states; pressing tints it.
    if (!initWithNormalSprite(box, nullptr, nullptr, std::move(callback))) return false;
    setContentSize(box->getContentSize());
    // Cascading passes the item's tint and opacity on to its children, so a press darkens the box
    // and label together.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (label != nullptr) setLabel(label);
    return true;
}

// Puts a node into the slot, removing the previous one; null just empties the slot. With a 100 x
// 60 box and dy = 25 the node's centre lands at (50, 55).
void MenuItemLittleBoxWithLabel::placeOnBox(engine::Node*& slot, engine::Node* node, int z, float dy) {
    if (slot != nullptr && slot != node) removeChild(slot, true);
    slot = node;
    if (node == nullptr) return;
    if (node->getParent() != nullptr && node->getParent() != this) node->removeFromParentAndCleanup(false);
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setPosition(getContentSize().width / 2, getContentSize().height / 2 + dy);
    // A node already on this item is only repositioned, so it is not added twice and keeps its old
    // z.
    if (node->getParent() == nullptr) addChild(node, z);
}

void MenuItemLittleBoxWithLabel::setLabel(engine::Node* label) {
    placeOnBox(label_, label, 2, 0.0f);
}

void MenuItemLittleBoxWithLabel::selected() {
    engine::MenuItemSprite::selected();
    setColor(engine::Color3B(210, 210, 210));
}

void MenuItemLittleBoxWithLabel::unselected() {
    engine::MenuItemSprite::unselected();
    setColor(engine::Color3B::WHITE);
}
