#pragma once

#include <string>

#include "app/GameLayerBase.h"

namespace engine {
class Node;
}
class UnlockMenuItem;
class WindowsAHorizontalTableContainer;

// One cell of a window's horizontal table. The concrete cells (scene and weapon unlocking) add
// their content and one button made with addCellButton; a press on it that was not a drag reaches
// the window's touchWindowsHorizontalTable(scroll view, cell).
class WindowsAHorizontalTableCell : public GameLayerBase {
public:
    static WindowsAHorizontalTableCell* create(const engine::Size& size);
    virtual bool init(const engine::Size& size);

    virtual void setCellID(int id) { cellID_ = id; }
    virtual int getCellID() const { return cellID_; }
    // The cell's button handler: passes the press on unless the finger dragged the strip.
    virtual void clickCell(engine::Ref* sender);
    // True when the container moved more than 3 points since the last check (or is null).
    virtual bool isMoveContainer(WindowsAHorizontalTableContainer* container);

    // Adds the pressable face of the cell (normal and pressed pictures) at its centre, named
    // `name` for automation. Null when a picture is missing.
    UnlockMenuItem* addCellButton(engine::Node* normal, engine::Node* selected, const std::string& name);
    // The face added with addCellButton, or null.
    UnlockMenuItem* getCellButton() const { return cellButton_; }

protected:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    WindowsAHorizontalTableCell() = default;
    int cellID_ = 0;
    UnlockMenuItem* cellButton_ = nullptr;
};
