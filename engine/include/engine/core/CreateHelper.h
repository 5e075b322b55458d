#pragma once
// Two-phase creation with any init function: constructs T, runs `init` on it, autoreleases on
// success and deletes on failure (returning null).

#include <utility>

namespace engine::detail {

template <typename T, typename Init>
T* createWith(Init&& init) {
    T* object = new T();
    if (std::forward<Init>(init)(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine::detail
