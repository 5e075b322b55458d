#pragma once
// Intrusive reference counting.
//
// Ownership rules: an object starts with a count of 1, owned by whoever created it. `create`
// functions hand that reference to the autorelease pool, which releases it after the current
// frame; whoever keeps the object must retain it (parents retain children, the action manager
// retains running actions and their targets). `release` deletes the object at zero.

#include <utility>

namespace engine {

class CreateAccess;  // constructs objects for createWith (CreateHelper.h)

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; deletes the object when none is left.
    void release();
    /// Hands one reference to the current autorelease pool, to be released after this frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

/// Two-phase creation: constructs T, calls `init(args...)`, autoreleases on success and deletes on
/// failure (returning null). Game classes write `static Foo* create() { return engine::createObject<Foo>();
/// }`.
template <typename T, typename... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

/// Declares `static T* create()` calling `init()` (the classic engine factory).
#define ENGINE_CREATE_FUNC(T)               \
    static T* create() {                    \
        return ::engine::createObject<T>(); \
    }
