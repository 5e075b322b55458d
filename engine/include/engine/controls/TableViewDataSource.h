#pragma once

#include "engine/core/Types.h"

namespace engine {

class TableView;
class TableViewCell;

/// Supplies a TableView's cells.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// The size of every cell.
    virtual Size cellSizeForTable(TableView* table) = 0;
    /// The cell for `idx`: take one from table->dequeueCell() when there is one, else make one;
    /// the table places it.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
