#pragma once

// One piece of the controller's state that the layers below the controller read and write (the
// scene flow, the open windows, the loading gates, the volumes, what the server's replies left).
//
// The controller (`Client`) owns one object of each kind and installs it when it is built, so the
// layers reach the very object it owns through `T::get()` without seeing the controller. Before a
// controller exists (tests of the lower layers, tools that run no scenes) `get()` answers a
// standalone object of the kind. Main thread only.
template <typename T>
class SharedState {
public:
    static T& get() { return installed_ ? *installed_ : standalone(); }
    // Makes `owned` the object get() answers; null goes back to the standalone one.
    static void install(T* owned) { installed_ = owned; }

private:
    static T& standalone() {
        // Never destroyed: layers that leave at process exit may still read it.
        static T* object = new T();
        return *object;
    }
    static inline T* installed_ = nullptr;
};
