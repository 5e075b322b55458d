#include "ui/WindowsAHorizontalTableCell.h"

#include <cmath>

#include "engine/controls/Menu.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAHorizontalTableLayer.h"

WindowsAHorizontalTableCell* WindowsAHorizontalTableCell::create(const engine::Size& size) {
    return engine::createWith<WindowsAHorizontalTableCell>(
        [&](WindowsAHorizontalTableCell& cell) { return cell.init(size); });
}

bool WindowsAHorizontalTableCell::init(const engine::Size& size) {
    if (!GameLayerBase::init()) return false;
    setContentSize(size);
    return true;
}

UnlockMenuItem* WindowsAHorizontalTableCell::addCellButton(engine::Node* normal, engine::Node* selected,
                                                           const std::string& name) {
    UnlockMenuItem* item =
        UnlockMenuItem::create(normal, selected, [this](engine::Ref* sender) { clickCell(sender); });
    if (item == nullptr) return nullptr;
    item->setName(name);
    engine::Menu* menu = engine::Menu::create(item);
    if (menu == nullptr) return nullptr;
    menu->setContentSize(item->getContentSize());
    menu->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(menu, 1);
    cellButton_ = item;
    return item;
}

void WindowsAHorizontalTableCell::clickCell(engine::Ref*) {
    engine::log(engine::LogLevel::Info, "WindowsAHorizontalTableCell",
                "WindowsAHorizontalTableCell click cell");
    // Either cast gives null while the cell sits outside a complete table, and the press is then
    // dropped without a call.
    auto* container = dynamic_cast<WindowsAHorizontalTableContainer*>(getParent());
    auto* scroll = container != nullptr ? dynamic_cast<ScrollViewEx*>(container->getParent()) : nullptr;
    if (scroll == nullptr) return;
    if (scroll->isMyTouchedMoved()) return;  // the press was a drag
    auto* layer = dynamic_cast<WindowsAHorizontalTableLayer*>(scroll->getParent());
    if (layer == nullptr || !layer->getSelector()) return;
    layer->getSelector()(scroll, this);
}

bool WindowsAHorizontalTableCell::isMoveContainer(WindowsAHorizontalTableContainer* container) {
    if (container == nullptr) return true;
    // The stored position changes only when the limit is passed, so slow movement adds up: with a
    // limit of 3 and a stored 0, a strip at 2 gives false, and at 4 gives true and stores 4.
    if (std::fabs(container->getPositionX() - container->getDragPositionX()) > UiKit::points(3)) {
        container->setDragPositionX(container->getPositionX());
        return true;
    }
    return false;
}
