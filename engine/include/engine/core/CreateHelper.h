#pragma once
// The one way to make a reference-counted object in two phases. Every `static T* create...(...)`
// of the engine and the game is written with it:
//
//     Foo* Foo::create(int size) {
//         return engine::createWith<Foo>([&](Foo& foo) { return foo.init(size); });
//     }
//
// The init callable receives the new object: it may set fields before calling `init...`, run
// several steps, or answer true outright for a class with nothing to check. A class that keeps
// its constructor private or protected, so that it is made only this way, names
// `friend class engine::CreateAccess;`.

#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <typename T, typename Init>
T* createWith(Init&& init);

/// The one place that constructs objects for createWith; befriended by classes whose constructor
/// is not public.
class CreateAccess {
    template <typename T, typename Init>
    friend T* createWith(Init&& init);

    template <typename T>
    static T* construct() {
        return new T();
    }
};

/// Constructs T, runs `init(object)`, and answers the object with its first reference handed to
/// the autorelease pool when `init` answers true. When it answers false the creator's reference is
/// released and null is returned: a fresh object (count 1) is deleted there, exactly once; one
/// that `init` already gave to an owner (a parent, the action manager) stays with that owner.
template <typename T, typename Init>
T* createWith(Init&& init) {
    static_assert(std::is_base_of_v<Ref, T>, "createWith makes reference-counted objects only");
    T* object = CreateAccess::construct<T>();
    if (!std::forward<Init>(init)(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
