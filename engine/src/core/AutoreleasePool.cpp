#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/SingletonScope.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects released by destructors at process exit still reach it.
    static ScopedSlot<AutoreleasePool*> slot;
    return slot.instance([] { return new AutoreleasePool(); });
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects (destructors that create), so drain until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
