#include "engine/controls/ArrayForObjectSorting.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"

namespace engine {

ArrayForObjectSorting* ArrayForObjectSorting::create() {
    // Nothing to check: the object is whole once constructed.
    return createWith<ArrayForObjectSorting>([](ArrayForObjectSorting&) { return true; });
}

ArrayForObjectSorting::~ArrayForObjectSorting() {
    removeAllObjects();
}

// The cast goes across from SortableObject to Ref. An object that is not a Ref is stored without
// being kept alive.
void ArrayForObjectSorting::retainObject(SortableObject* object) {
    if (auto* ref = dynamic_cast<Ref*>(object)) ref->retain();
}

void ArrayForObjectSorting::releaseObject(SortableObject* object) {
    if (auto* ref = dynamic_cast<Ref*>(object)) ref->release();
}

std::size_t ArrayForObjectSorting::lowerBound(unsigned id) const {
    return static_cast<std::size_t>(
        std::lower_bound(objects_.begin(), objects_.end(), id,
                         [](SortableObject* o, unsigned value) { return o->getObjectID() < value; }) -
        objects_.begin());
}

// The position after the last equal ID: for IDs 1, 3, 3, 5 and id 3 this gives 3, where lowerBound
// gives 1.
std::size_t ArrayForObjectSorting::upperBound(unsigned id) const {
    return static_cast<std::size_t>(
        std::upper_bound(objects_.begin(), objects_.end(), id,
                         [](unsigned value, SortableObject* o) { return value < o->getObjectID(); }) -
        objects_.begin());
}

void ArrayForObjectSorting::insertSortedObject(SortableObject* object) {
    if (!object) return;
    retainObject(object);
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(upperBound(object->getObjectID())),
                    object);
}

void ArrayForObjectSorting::removeSortedObject(SortableObject* object) {
    if (!object || objects_.empty()) return;
    const std::size_t index = lowerBound(object->getObjectID());
    if (index < objects_.size() && objects_[index]->getObjectID() == object->getObjectID())
        removeObjectAtIndex(index);
}

void ArrayForObjectSorting::setObjectID_ofSortedObject(unsigned id, SortableObject* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return;
    // The object is taken out before its ID changes, because changing it in place would break the
    // order that the binary search needs. The array's reference carries over, so there is no
    // retain or release.
    objects_.erase(it);
    object->setObjectID(id);
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(upperBound(id)), object);
}

SortableObject* ArrayForObjectSorting::objectWithObjectID(unsigned id) const {
    const std::size_t index = lowerBound(id);
    return index < objects_.size() && objects_[index]->getObjectID() == id ? objects_[index] : nullptr;
}

// For an object that is not stored, the result is the place its ID would take, which can equal the
// number of objects.
std::size_t ArrayForObjectSorting::indexOfSortedObject(SortableObject* object) const {
    return object ? lowerBound(object->getObjectID()) : kInvalidIndex;
}

void ArrayForObjectSorting::removeObjectAtIndex(std::size_t index) {
    if (index >= objects_.size()) return;
    SortableObject* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    // Released last, since this may destroy the object; by then the array no longer points to it.
    releaseObject(object);
}

void ArrayForObjectSorting::removeAllObjects() {
    std::vector<SortableObject*> objects;
    // The member is emptied first, so code that runs during a release sees an empty array.
    objects.swap(objects_);
    for (SortableObject* object : objects) releaseObject(object);
}

}  // namespace engine
