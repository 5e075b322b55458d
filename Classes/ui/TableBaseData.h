#pragma once

#include "engine/controls/SortableObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {
class Node;
}

// One entry of a vertical table; its object id is its cell index. A subclass builds the cell's
// content for the cell size. Mark it dirty when its values change, so a shown cell is rebuilt.
class TableBaseData : public engine::Ref, public engine::SortableObject {
public:
    virtual bool init() { return true; }
    // The content node of the entry's cell (anchored at its centre).
    virtual engine::Node* getItem(const engine::Size& cellSize) = 0;
    void setObjectID(unsigned id) override { objectID_ = id; }
    unsigned getObjectID() override { return objectID_; }
    // Something the content refers back to (its window); not owned.
    virtual void setHandler(engine::Ref* handler) { handler_ = handler; }
    engine::Ref* getHandler() const { return handler_; }
    virtual void setDirty(bool dirty) { dirty_ = dirty; }
    bool isDirty() const { return dirty_; }

protected:
    TableBaseData() = default;
    unsigned objectID_ = 0;
    engine::Ref* handler_ = nullptr;
    bool dirty_ = true;
};
