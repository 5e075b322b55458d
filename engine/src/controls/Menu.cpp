#include "engine/controls/Menu.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

// A null item gives an empty menu.
Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultHandlerPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    enabled_ = true;
    const Size winSize = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(winSize);
    // Puts the menu's origin in the middle of the window, so item positions count from the centre.
    // The align methods rely on this.
    setPosition(Vec2(winSize.width / 2, winSize.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    // Rising z puts later items above earlier ones, and itemForTouch finds them first.
    for (MenuItem* item : items) addChild(item, z++);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    return true;
}

void Menu::addChild(Node* child) {
    addChild(child, child ? child->getZOrder() : 0);
}

void Menu::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : INVALID_TAG);
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    // The cast also gives null for a null child, which is why the shorter overloads may pass one
    // on.
    if (!dynamic_cast<MenuItem*>(child)) {
        log(LogLevel::Error, "Menu", "only menu items can be added to a menu; the node was not added");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Ends the tracking before the child goes, so no later touch event reaches a removed item
    // through selectedItem_.
    if (child && child == selectedItem_) {
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    const Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Runs from the last child to the first, so that where items overlap the one on top gets the
    // touch. Hidden and disabled items are skipped and let the touch through to items below.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The point is converted into the item's own space, so the plain size rectangle fits
        // whatever the item's position and scale.
        const Vec2 local = item->convertToNodeSpace(location);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    // A second touch is refused while one is being tracked.
    if (state_ != State::Waiting || !isVisible() || !enabled_) return false;
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::TrackingTouch;
    return true;
}

// The finger may slide from item to item. Off all items the selection becomes null but tracking
// goes on, so sliding back highlights an item again.
void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::ccTouchEnded(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    // The state is reset and the item held by a RefPtr before activate runs, since activation may
    // run code that removes the item or uses this menu again.
    state_ = State::Waiting;
    RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

void Menu::onExit() {
    // Leaving the scene in mid-touch would otherwise keep the menu in TrackingTouch, and it would
    // refuse each new touch.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starts at minus one padding because the loop adds one per child, while gaps lie only between
    // children. Heights 40 and 60 with padding 10 give 110.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        // y is the top edge of the next item. In that example it starts at 55, so the first item
        // goes to 35; y then drops to 5 and the second goes to -25. The positions are middles,
        // which suits items anchored at their centre.
        child->setPosition(Vec2(0.0f, y - h / 2.0f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same sum as for the vertical layout, but running from the left edge: widths 40 and 60
    // with padding 10 start at -55 and place the items at -35 and 25.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.0f, 0.0f));
        x += w + padding;
    }
}

}  // namespace engine
