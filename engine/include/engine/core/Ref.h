#pragma once
// Intrusive reference counting.
//
// Ownership rules: an object starts with a count of 1, owned by whoever created it. `create`
// functions (written with createWith, CreateHelper.h) hand that reference to the autorelease pool, which
// releases it after the current frame; whoever keeps the object must retain it (parents retain children, the
// action manager retains running actions and their targets). `release` deletes the object at zero.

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

}  // namespace engine
