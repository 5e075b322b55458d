#include "ui/WindowsAHorizontalTableContainer.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"

#include "ui/ScrollViewEx.h"
#include "ui/WindowsAHorizontalTableCell.h"

WindowsAHorizontalTableContainer* WindowsAHorizontalTableContainer::create(const engine::Size& size,
                                                                           float cellY, float gap) {
    return engine::createWith<WindowsAHorizontalTableContainer>(
        [&](WindowsAHorizontalTableContainer& container) { return container.init(size, cellY, gap); });
}

bool WindowsAHorizontalTableContainer::init(const engine::Size& size, float cellY, float gap) {
    if (!GameLayerBase::init()) return false;
    setContentSize(size);
    cellY_ = cellY;
    gap_ = gap;
    return true;
}

void WindowsAHorizontalTableContainer::clearAllData() {
    cells_.clear();
}

void WindowsAHorizontalTableContainer::addData(WindowsAHorizontalTableCell* cell, int id) {
    if (cell == nullptr || id <= 0) return;
    cell->setCellID(id);
    cells_.emplace_back(cell);
}

WindowsAHorizontalTableCell* WindowsAHorizontalTableContainer::getCell(std::size_t index) const {
    return index < cells_.size() ? cells_[index].get() : nullptr;
}

void WindowsAHorizontalTableContainer::arrangeData(int direction) {
    if (direction != 0 || cells_.empty()) return;
    float x = 0.0f;
    float tallest = 0.0f;
    for (std::size_t p = 0; p < cells_.size(); ++p) {
        WindowsAHorizontalTableCell* cell = cells_[p].get();
        // A cell that already has a parent is only moved, so arranging again after more addData
        // calls does not add it twice.
        if (cell->getParent() == nullptr) addChild(cell, 0, static_cast<int>(p));
        cell->setPosition(x, cellY_);
        tallest = std::max(tallest, cell->getContentSize().height);
        x += cell->getContentSize().width + gap_;
    }
    // Widths 100 and 120 with a gap of 10 put the cells at 0 and 110 and make the strip 240 wide,
    // last gap included.
    setContentSize(engine::Size(x, getContentSize().height));
    // Before the strip is in a scroll view only its own size is set, and
    // WindowsAHorizontalTableLayer::init reads the width from there.
    if (auto* scroll = dynamic_cast<ScrollViewEx*>(getParent()))
        scroll->setContentSize(engine::Size(x, tallest));
}
