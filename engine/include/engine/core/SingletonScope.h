#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A private set of singletons for the threads that install it: the engine's and the game's
// `getInstance()` answer the installed scope's own instance (made on first use there) instead of
// the process one. One thread per scope at a time; a scope is what lets two battles run side by
// side in one process, each with its own director, caches, save record and generators, while the
// game itself keeps calling `X::getInstance()`. A thread without a scope sees the process ones.
//
// A scope destroys its instances when it dies, the last made first (instances made during that
// teardown too), with itself installed meanwhile so that their destructors reach its singletons.
// Tear the scene tree down before that (`Director::getInstance()->reset()` inside the scope), so
// that no node outlives what it reaches.
class SingletonScope {
public:
    SingletonScope() = default;
    ~SingletonScope();
    SingletonScope(const SingletonScope&) = delete;
    SingletonScope& operator=(const SingletonScope&) = delete;

    // Installs a scope on the calling thread for the guard's life, and puts back the one before.
    class Use {
    public:
        explicit Use(SingletonScope& scope);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        SingletonScope* previous_;
    };

    // The scope installed on the calling thread, or null (inline: every getInstance() asks).
    static SingletonScope* current() { return installed_; }

    // The scope's slot number `index` (see ScopedSlot), made empty on first use.
    template <class Slot>
    Slot& slot(std::size_t index);

    // A new slot number, one per ScopedSlot.
    static std::size_t newIndex();

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class Slot>
    struct HolderOf final : Holder {
        Slot value{};
        // A raw pointer slot owns what it points at in a scope (the process one is never freed):
        // a counted object loses the slot's reference, anything else is deleted.
        ~HolderOf() override {
            if constexpr (std::is_pointer_v<Slot>) {
                if constexpr (requires { value->release(); }) {
                    if (value != nullptr) value->release();
                } else {
                    delete value;
                }
            }
        }
    };

    static inline constinit thread_local SingletonScope* installed_ = nullptr;
    std::vector<std::unique_ptr<Holder>> byIndex_;
    std::vector<std::size_t> made_;  // slot numbers in the order they were first used
};

// Where one singleton lives: its process-wide slot, and a slot number for every scope. `Slot` is
// what the singleton kept before: a raw pointer (never freed in the process; owned in a scope, and
// released there when it is a counted `Ref`), a `std::unique_ptr` (freed at exit), or any plain
// value (a borrowed pointer wrapped in a struct, a flag). Declare it as the function-local static of
// `getInstance()`:
//
//     Director* Director::getInstance() {
//         static engine::ScopedSlot<Director*> slot;
//         return &slot.instance([] { return new Director(); });
//     }
//
// `get()` gives the slot itself (for `destroyInstance()`: `slot.get().reset()`).
template <class Slot>
class ScopedSlot {
public:
    Slot& get() {
        if (SingletonScope* scope = SingletonScope::current()) return scope->slot<Slot>(index_);
        return process_;
    }

    // The instance, made with `make()` (a `new`-ed pointer) when the slot is empty.
    template <class Make>
    auto& instance(Make&& make) {
        Slot& s = get();
        if (!s) s = Slot(std::forward<Make>(make)());
        return *s;
    }

private:
    Slot process_{};
    std::size_t index_ = SingletonScope::newIndex();
};

template <class Slot>
Slot& SingletonScope::slot(std::size_t index) {
    if (index >= byIndex_.size()) byIndex_.resize(index + 1);
    std::unique_ptr<Holder>& holder = byIndex_[index];
    if (!holder) {
        holder = std::make_unique<HolderOf<Slot>>();
        made_.push_back(index);
    }
    return static_cast<HolderOf<Slot>&>(*holder).value;
}

}  // namespace engine
