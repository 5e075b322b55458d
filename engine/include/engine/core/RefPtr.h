#pragma once
// RefPtr<T>: an owning handle for Ref objects held from C++ code (retains on take, releases on
// drop). Constructing from a raw pointer retains it, so `RefPtr<Node> n = Node::create();` keeps the
// node alive past the frame's pool drain.

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    /// Takes `object` (retaining it) and releases the previous one.
    void reset(T* object = nullptr) {
        if (object == object_) return;
        T* previous = object_;
        object_ = object;
        retainObject();
        if (previous) previous->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& o) const { return object_ == o.object_; }
    bool operator==(const T* o) const { return object_ == o; }

private:
    void retainObject() {
        if (object_) object_->retain();
    }
    void releaseObject() {
        if (object_) std::exchange(object_, nullptr)->release();
    }

    T* object_ = nullptr;
};

}  // namespace engine
