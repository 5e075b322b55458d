#pragma once
// ArrayForObjectSorting: SortableObjects kept in ascending object-id order (equal ids in the order
// they were inserted). Objects that are also Refs are retained while they are in the array.

#include <cstddef>
#include <vector>

#include "engine/controls/SortableObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ArrayForObjectSorting : public Ref {
public:
    static constexpr std::size_t kInvalidIndex = static_cast<std::size_t>(-1);

    static ArrayForObjectSorting* create();
    ~ArrayForObjectSorting() override;

    void insertSortedObject(SortableObject* object);
    /// Removes the first object whose id equals `object`'s id.
    void removeSortedObject(SortableObject* object);
    /// Gives `object` (which must be in the array) the id `id` and moves it to its new place.
    void setObjectID_ofSortedObject(unsigned id, SortableObject* object);
    /// The first object with id `id`, or null.
    SortableObject* objectWithObjectID(unsigned id) const;
    SortableObject* getObjectWithObjectID(unsigned id) const { return objectWithObjectID(id); }
    /// Where an object with `object`'s id is, or would be inserted.
    std::size_t indexOfSortedObject(SortableObject* object) const;

    std::size_t count() const { return objects_.size(); }
    SortableObject* objectAtIndex(std::size_t index) const {
        return index < objects_.size() ? objects_[index] : nullptr;
    }
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects();

private:
    friend class CreateAccess;
    ArrayForObjectSorting() = default;
    std::size_t lowerBound(unsigned id) const;
    std::size_t upperBound(unsigned id) const;
    static void retainObject(SortableObject* object);
    static void releaseObject(SortableObject* object);

    std::vector<SortableObject*> objects_;
};

}  // namespace engine
