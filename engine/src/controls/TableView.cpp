#include "engine/controls/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    return createWith<TableView>([&](TableView& table) {
        table.dataSource_ = dataSource;
        if (!table.initWithViewSize(viewSize, container)) return false;
        table.updateContentSize();
        return true;
    });
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    // These settings follow the base initialiser because it resets the delegate to null and the
    // direction to both axes.
    ScrollView::setDelegate(this);
    setDirection(Direction::Vertical);
    fillOrder_ = VerticalFillOrder::BottomUp;
    return true;
}

TableView::~TableView() = default;

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

// ---- layout ---------------------------------------------------------------------------------------

Vec2 TableView::offsetFromIndex(unsigned idx) {
    const Size cell = dataSource_->cellSizeForTable(this);
    if (direction_ == Direction::Horizontal) return Vec2(cell.width * static_cast<float>(idx), 0.0f);
    return Vec2(0.0f, cell.height * static_cast<float>(idx));
}

// Rounds down, so with cells 50 high y = 120 gives 2 and y = -10 gives -1; cellIndexFromOffset()
// does the clamping. A cell size of zero gives index 0 instead of a division by zero.
long TableView::indexFromOffset(Vec2 offset) {
    const Size cell = dataSource_->cellSizeForTable(this);
    if (direction_ == Direction::Horizontal) {
        return cell.width > 0 ? static_cast<long>(std::floor(offset.x / cell.width)) : 0;
    }
    return cell.height > 0 ? static_cast<long>(std::floor(offset.y / cell.height)) : 0;
}

void TableView::updateContentSize() {
    if (!dataSource_) return;
    const unsigned count = dataSource_->numberOfCellsInTableView(this);
    const Size cell = dataSource_->cellSizeForTable(this);
    if (direction_ == Direction::Horizontal) {
        setContentSize(Size(cell.width * static_cast<float>(count), cell.height));
    } else {
        setContentSize(Size(cell.width, cell.height * static_cast<float>(count)));
    }
    // On a change of direction the old offset has no meaning, so the view goes to the left end or
    // to the top of the content. Ten cells 50 high in a view 200 high give y = 200 - 500 = -300.
    // Setting the offset also notifies the table, which fills in the cells.
    if (sizedDirection_ != direction_) {
        sizedDirection_ = direction_;
        setContentOffset(direction_ == Direction::Horizontal ? Vec2(0.0f, 0.0f)
                                                             : Vec2(0.0f, minContainerOffset().y));
        return;
    }
    // Keep the view on the content after it shrank; content shorter than the view sits at the
    // start (the top of a top-down table).
    const Vec2 old = getContentOffset();
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    Vec2 target = old;
    if (direction_ == Direction::Horizontal) {
        target.x = lo.x > hi.x ? hi.x : std::clamp(old.x, lo.x, hi.x);
    } else {
        // Content shorter than the view has lo above hi, a range std::clamp does not allow, so a
        // fixed start is used. With content 100 and view 200 high, lo is 100, which places a
        // top-down table at the top edge.
        const float start = fillOrder_ == VerticalFillOrder::TopDown ? lo.y : hi.y;
        target.y = lo.y > hi.y ? start : std::clamp(old.y, lo.y, hi.y);
    }
    if (target.x != old.x || target.y != old.y) setContentOffset(target);
}

Vec2 TableView::cellOffsetFromIndex(unsigned idx) {
    Vec2 offset = offsetFromIndex(idx);
    if (direction_ != Direction::Horizontal && fillOrder_ == VerticalFillOrder::TopDown) {
        const Size cell = dataSource_->cellSizeForTable(this);
        // The y axis points up, so a top-down table mirrors the position. In content 500 high with
        // cells 50 high, index 0 lies at 500 - 0 - 50 = 450.
        offset.y = container_->getContentSize().height - offset.y - cell.height;
    }
    return offset;
}

// Returns -1 for an empty table and otherwise the nearest valid index. In a top-down table 500
// high with ten cells, y = 480 becomes 20 and gives index 0, while y = 0 becomes 500, gives 10 and
// is clamped to 9.
long TableView::cellIndexFromOffset(Vec2 offset) {
    const unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    if (count == 0) return -1;
    if (direction_ != Direction::Horizontal && fillOrder_ == VerticalFillOrder::TopDown) {
        offset.y = container_->getContentSize().height - offset.y;
    }
    return std::clamp(indexFromOffset(offset), 0L, static_cast<long>(count) - 1);
}

// ---- cells ------------------------------------------------------------------------------------------

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const auto& cell : cellsUsed_) {
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front().get();
    // The extra reference keeps the cell alive when its entry is erased from the list;
    // autorelease() balances it later.
    cell->retain();
    cellsFreed_.erase(cellsFreed_.begin());
    cell->autorelease();
    return cell;
}

void TableView::placeCell(TableViewCell* cell, unsigned idx) {
    cell->setAnchorPoint(Vec2(0.0f, 0.0f));
    cell->setPosition(cellOffsetFromIndex(idx));
    // The index must be set before the search below, since cellsUsed_ is ordered by it.
    cell->setIdx(idx);
    if (!cell->getParent()) container_->addChild(cell);
    auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    cellsUsed_.insert(at, RefPtr<TableViewCell>(cell));
    indices_.insert(idx);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // This reference keeps the cell alive while it moves between the lists. The delegate is told
    // first, while the cell still has its index and parent.
    RefPtr<TableViewCell> keep(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (touchedCell_ == cell) touchedCell_ = nullptr;
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), keep), cellsUsed_.end());
    // The index is read here before reset() is called on the cell.
    indices_.erase(cell->getIdx());
    cellsFreed_.push_back(keep);
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (!dataSource_ || idx >= dataSource_->numberOfCellsInTableView(this)) return;
    // The old cell is recycled before the data source is asked, so it can be dequeued again for
    // the same index.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // With a null cell the index stays out of indices_, and the next scroll update asks for it
    // again.
    if (cell) placeCell(cell, idx);
}

void TableView::insertCellAtIndex(unsigned) {
    // An insertion shifts the cells after it, so the table is rebuilt instead of patched, whatever
    // the index.
    reloadData();
}

void TableView::removeCellAtIndex(unsigned) {
    reloadData();
}

// Recycles all used cells, recomputes the content size and fills the view again. The explicit
// update at the end is needed because updateContentSize() notifies only when it changes the
// offset.
void TableView::reloadData() {
    while (!cellsUsed_.empty()) moveCellOutOfSight(cellsUsed_.back().get());
    indices_.clear();
    updateContentSize();
    if (dataSource_ && dataSource_->numberOfCellsInTableView(this) > 0) scrollViewDidScroll(this);
}

void TableView::scrollViewDidScroll(ScrollView*) {
    if (dataSource_ && dataSource_->numberOfCellsInTableView(this) > 0) {
        const float zoom = getZoomScale();
        const Vec2 contentOffset = getContentOffset();
        const Vec2 offset(-contentOffset.x / zoom, -contentOffset.y / zoom);
        const float viewW = viewSize_.width / zoom;
        const float viewH = viewSize_.height / zoom;
        long first = 0;
        long last = 0;
        // In a top-down table the upper edge of the view has the lowest index. With ten cells 50
        // high, a view 200 high and a content offset of -300, the upper edge is y = 500 and gives
        // 0, and the lower edge is y = 300 and gives 4.
        if (direction_ != Direction::Horizontal && fillOrder_ == VerticalFillOrder::TopDown) {
            first = cellIndexFromOffset(Vec2(offset.x, offset.y + viewH));
            last = cellIndexFromOffset(Vec2(offset.x + viewW, offset.y));
        } else {
            first = cellIndexFromOffset(offset);
            last = cellIndexFromOffset(Vec2(offset.x + viewW, offset.y + viewH));
        }
        if (first > last) std::swap(first, last);
        // The cells are collected first because moveCellOutOfSight() changes cellsUsed_, which
        // would break the loop over it.
        std::vector<TableViewCell*> outOfSight;
        for (const auto& cell : cellsUsed_) {
            const long idx = static_cast<long>(cell->getIdx());
            if (idx < first || idx > last) outOfSight.push_back(cell.get());
        }
        for (TableViewCell* cell : outOfSight) moveCellOutOfSight(cell);
        for (long i = first; i <= last; ++i) {
            if (!indices_.count(static_cast<unsigned>(i))) updateCellAtIndex(static_cast<unsigned>(i));
        }
    }
    // The table delegate hears about scrolling even when there are no cells.
    if (tableDelegate_) tableDelegate_->scrollViewDidScroll(this);
}

// ---- touches ------------------------------------------------------------------------------------------

TableViewCell* TableView::cellUnderTouch(Touch* touch) {
    const Vec2 point = container_->convertTouchToNodeSpace(touch);
    const Size& size = container_->getContentSize();
    // Points outside the content must be rejected here, because cellIndexFromOffset() would clamp
    // them to the first or last cell.
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height) return nullptr;
    const long idx = cellIndexFromOffset(point);
    return idx < 0 ? nullptr : cellAtIndex(static_cast<unsigned>(idx));
}

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
    if (!isVisible()) return false;
    const bool taken = ScrollView::ccTouchBegan(touch, event);
    if (taken && touches_.size() == 1) {
        touchedCell_ = cellUnderTouch(touch);
        if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    } else if (touchedCell_) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
    return taken;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
    ScrollView::ccTouchMoved(touch, event);
    // Once the touch has become a drag, lifting the finger must not count as a tap.
    if (touchedCell_ && isTouchMoved()) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
    if (!isVisible()) return;
    if (touchedCell_) {
        TableViewCell* cell = touchedCell_;
        // Cleared before the delegate is called, so that a reload started there finds no pending
        // touch.
        touchedCell_ = nullptr;
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell);
            // A tap counts only if the finger is lifted inside the view and over the cell where it
            // began.
            if (getViewRect().containsPoint(touch->getLocation()) && cellUnderTouch(touch) == cell) {
                tableDelegate_->tableCellTouched(this, cell);
            }
        }
    }
    ScrollView::ccTouchEnded(touch, event);
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
    ScrollView::ccTouchCancelled(touch, event);
    if (touchedCell_) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

}  // namespace engine
