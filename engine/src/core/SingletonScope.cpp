#include "engine/core/SingletonScope.h"

namespace engine {

namespace {

std::atomic<std::size_t> nextIndex{0};

}  // namespace

SingletonScope::~SingletonScope() {
    // The instances' destructors reach this scope's singletons, never the process ones (a save
    // record writes through its own scope's files), whichever thread ends the scope. A destructor
    // may remake a singleton already gone: such late ones are taken down in the same loop.
    Use teardown(*this);
    while (!made_.empty()) {
        const std::size_t index = made_.back();
        made_.pop_back();
        std::unique_ptr<Holder> holder = std::move(byIndex_[index]);
        holder.reset();
    }
}

SingletonScope::Use::Use(SingletonScope& scope) : previous_(installed_) {
    installed_ = &scope;
}

SingletonScope::Use::~Use() {
    installed_ = previous_;
}

std::size_t SingletonScope::newIndex() {
    return nextIndex.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
