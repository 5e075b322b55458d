#pragma once
// The pool that holds autoreleased references until the end of the frame.
// The director drains it as the last step of every frame (see Director::mainLoop).

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    /// The process-wide pool that Ref::autorelease uses.
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases every held reference once. Objects autoreleased while draining are released in
    /// the same drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
