#pragma once

namespace engine {

/// Something kept in an ArrayForObjectSorting, ordered by its object id (table entries use their
/// row index).
class SortableObject {
public:
    virtual ~SortableObject() = default;
    virtual void setObjectID(unsigned id) = 0;
    virtual unsigned getObjectID() = 0;
};

}  // namespace engine
