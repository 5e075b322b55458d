// Singleton scopes: which instance a thread sees, and how a scope takes its instances down.

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonScope.h"

using namespace engine;

namespace {

// Never destroyed: the process instances below note their end at exit too.
std::vector<std::string>& teardown() {
    static auto* order = new std::vector<std::string>();
    return *order;
}

// Scopes on several threads end at once: their instances note their end one at a time.
std::mutex& teardownMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    ~Named() {
        std::lock_guard<std::mutex> lock(teardownMutex());
        teardown().push_back(name);
    }
    std::string name;
};

// Two singletons of the kinds the engine keeps: an owned one and a never-freed raw pointer.
Named& first() {
    static ScopedSlot<std::unique_ptr<Named>> slot;
    return slot.instance([] { return new Named("first"); });
}
Named& second() {
    static ScopedSlot<Named*> slot;
    return slot.instance([] { return new Named("second"); });
}

struct Counted : Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
ScopedSlot<Counted*> countedSlot;

TEST(SingletonScope, AThreadWithAScopeSeesItsOwnInstancesAndTheOthersTheProcessOnes) {
    Named* process = &first();
    EXPECT_EQ(SingletonScope::current(), nullptr);
    SingletonScope scope;
    {
        SingletonScope::Use use(scope);
        EXPECT_EQ(SingletonScope::current(), &scope);
        EXPECT_NE(&first(), process);
        EXPECT_EQ(&first(), &first()) << "one instance per scope";
        EXPECT_NE(Director::getInstance(), nullptr);
        Director* scoped = Director::getInstance();
        {
            SingletonScope inner;
            SingletonScope::Use nested(inner);
            EXPECT_NE(Director::getInstance(), scoped);
        }
        EXPECT_EQ(Director::getInstance(), scoped) << "the scope before comes back";
        Named* other = nullptr;
        std::thread([&] { other = &first(); }).join();
        EXPECT_EQ(other, process) << "a thread without a scope sees the process instance";
    }
    EXPECT_EQ(&first(), process);
}

TEST(SingletonScope, ThreadsWithTheirOwnScopesNeverShareAnInstance) {
    constexpr std::ptrdiff_t kThreads = 4;
    std::vector<Named*> seen(kThreads, nullptr);
    std::latch recorded(kThreads);  // every scope stays alive until all have been compared
    std::latch compared(kThreads);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            SingletonScope scope;
            SingletonScope::Use use(scope);
            first().name = "thread " + std::to_string(i);
            seen[i] = &first();
            recorded.arrive_and_wait();
            for (size_t j = 0; j < seen.size(); ++j) {
                if (j != i) {
                    EXPECT_NE(seen[i], seen[j]) << "threads " << i << " and " << j;
                }
            }
            EXPECT_EQ(first().name, "thread " + std::to_string(i));
            compared.arrive_and_wait();
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(first().name, "first") << "no thread wrote to the process instance";
}

struct Remaking {
    ~Remaking() {
        teardown().push_back("remaking");
        first();  // reaches a singleton the scope has already taken down
    }
};

TEST(SingletonScope, TakesItsInstancesDownLastMadeFirstAndThoseRemadeMeanwhileToo) {
    static ScopedSlot<std::unique_ptr<Remaking>> remaking;
    teardown().clear();
    {
        SingletonScope scope;
        SingletonScope::Use use(scope);
        remaking.instance([] { return new Remaking(); });
        first();
        second();
    }
    EXPECT_EQ(teardown(), (std::vector<std::string>{"second", "first", "remaking", "first"}));
}

TEST(SingletonScope, ACountedInstanceLosesTheScopesReferenceOnly) {
    RefPtr<Counted> kept;
    {
        SingletonScope scope;
        SingletonScope::Use use(scope);
        kept = &countedSlot.instance([] { return new Counted(); });
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 1) << "still held outside the scope";
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
