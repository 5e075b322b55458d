#pragma once
// TableViewCell: one row (or column) of a TableView. Cells that scroll out of sight are kept and
// handed out again by TableView::dequeueCell(), so a data source refills a cell instead of making
// a new one.

#include "engine/core/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = 0xFFFFFFFFu;

    static TableViewCell* create();

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    /// Forgets the index (called when the cell is recycled).
    virtual void reset() { idx_ = kInvalidIndex; }

protected:
    friend class CreateAccess;
    TableViewCell() = default;

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace engine
