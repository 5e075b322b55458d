#pragma once
// TableView: a scroll view of equally sized cells along one direction, supplied by a data source.
//
// Only the cells between the first and the last visible index are on screen; cells that scroll
// out of sight go to a recycling queue that dequeueCell() hands out, so a table of any length
// keeps about one screenful of cells. Vertical tables fill top-down (index 0 at the top) or
// bottom-up. A tap on a cell (press and release without dragging) tells the delegate.
//
// Layout hooks for tables with other layouts (grids): offsetFromIndex, indexFromOffset and
// updateContentSize are virtual.

#include <set>
#include <vector>

#include "engine/controls/ScrollView.h"
#include "engine/controls/TableViewCell.h"
#include "engine/controls/TableViewDataSource.h"
#include "engine/controls/TableViewDelegate.h"
#include "engine/core/RefPtr.h"

namespace engine {

class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;
    ~TableView() override;

    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    /// The table's delegate (also told about scrolling).
    void setDelegate(TableViewDelegate* delegate) { tableDelegate_ = delegate; }
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setVerticalFillOrder(VerticalFillOrder order);

    /// Rebuilds every visible cell from the data source (after the data changed).
    void reloadData();
    /// The cell showing `idx`, or null when it is not on screen.
    TableViewCell* cellAtIndex(unsigned idx) const;
    /// A recycled cell for the data source to refill, or null.
    TableViewCell* dequeueCell();
    /// Asks the data source again for the cell at `idx` (if it is on screen).
    void updateCellAtIndex(unsigned idx);
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);
    /// Cells now on screen, and waiting in the recycling queue.
    std::size_t getUsedCellCount() const { return cellsUsed_.size(); }
    std::size_t getFreeCellCount() const { return cellsFreed_.size(); }

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override {}

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

protected:
    friend class CreateAccess;
    TableView() = default;

    /// Where cell `idx` goes in the container, before the fill order is applied (bottom-up).
    virtual Vec2 offsetFromIndex(unsigned idx);
    /// The cell index at `offset` in the container before the fill order, possibly out of range.
    virtual long indexFromOffset(Vec2 offset);
    /// Sizes the container for the data source's cells; the first time (and after a change of
    /// direction) the view goes to the start: the left end, or the top of a vertical table.
    virtual void updateContentSize();

    /// The same two with the fill order applied and the index clamped (-1 when there are no cells).
    Vec2 cellOffsetFromIndex(unsigned idx);
    long cellIndexFromOffset(Vec2 offset);
    void placeCell(TableViewCell* cell, unsigned idx);
    void moveCellOutOfSight(TableViewCell* cell);
    TableViewCell* cellUnderTouch(Touch* touch);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<RefPtr<TableViewCell>> cellsUsed_;  // sorted by index
    std::vector<RefPtr<TableViewCell>> cellsFreed_;
    std::set<unsigned> indices_;
    TableViewCell* touchedCell_ = nullptr;
    Direction sizedDirection_ = Direction::None;  // the direction at the last updateContentSize
};

}  // namespace engine
