#pragma once

#include "engine/core/SingletonScope.h"

// One piece of the controller's state that the layers below the controller read and write (the
// scene flow, the open windows, the loading gates, the volumes, what the server's replies left).
//
// The controller (`Client`) owns one object of each kind and installs it when it is built, so the
// layers reach the very object it owns through `T::get()` without seeing the controller. Before a
// controller exists (tests of the lower layers, tools that run no scenes) `get()` answers a
// standalone object of the kind. Main thread only.
//
// A thread with a singleton scope (engine/core/SingletonScope.h) has its own standalone object and
// its own installed one.
template <typename T>
class SharedState {
public:
    static T& get() {
        T* owned = installed_.get().object;
        return owned ? *owned : standalone_.instance([] { return new T(); });
    }
    // Makes `owned` the object get() answers; null goes back to the standalone one.
    static void install(T* owned) { installed_.get().object = owned; }

private:
    struct Borrowed {
        T* object = nullptr;
    };
    static inline engine::ScopedSlot<Borrowed> installed_;
    // The process one is never destroyed: layers that leave at process exit may still read it.
    static inline engine::ScopedSlot<T*> standalone_;
};
