#pragma once

#include <vector>

#include "app/GameLayerBase.h"
#include "engine/core/RefPtr.h"

class WindowsAHorizontalTableCell;

// The strip of cells inside a horizontal table's scroll view: cells side by side from x 0, each
// followed by the gap.
class WindowsAHorizontalTableContainer : public GameLayerBase {
public:
    static WindowsAHorizontalTableContainer* create(const engine::Size& size, float cellY, float gap);
    virtual bool init(const engine::Size& size, float cellY, float gap);

    // Forgets every cell (they stay children until the strip is rebuilt or dies).
    void clearAllData();
    // Appends `cell` with `id` (ids from 1; 0 or less, or a null cell, is ignored).
    void addData(WindowsAHorizontalTableCell* cell, int id);
    // Lays the cells out (direction 0, horizontal, is the only one) and sizes the strip and its
    // scroll view.
    void arrangeData(int direction);

    virtual float getDragPositionX() const { return dragPositionX_; }
    virtual void setDragPositionX(float x) { dragPositionX_ = x; }
    std::size_t getCellCount() const { return cells_.size(); }
    WindowsAHorizontalTableCell* getCell(std::size_t index) const;

protected:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    WindowsAHorizontalTableContainer() = default;
    std::vector<engine::RefPtr<WindowsAHorizontalTableCell>> cells_;
    float cellY_ = 0.0f;
    float gap_ = 0.0f;
    float dragPositionX_ = 0.0f;
};
