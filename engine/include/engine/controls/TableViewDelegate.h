#pragma once

#include "engine/controls/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

/// Told about a TableView's cells being pressed and recycled (and, as a scroll-view delegate,
/// about scrolling).
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap (press and release without a drag) on `cell`.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    /// `cell` leaves the screen and goes to the recycling queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

}  // namespace engine
