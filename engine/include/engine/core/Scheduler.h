#pragma once
// Scheduler: per-frame updates and interval callbacks, plus the main-thread task queue.
//
// One Scheduler::update(dt) does, in this order:
//   1. per-frame update callbacks, by priority (lower first; equal priorities in the order they
//      were scheduled);
//   2. interval callbacks (timers), in the order they were scheduled;
//   3. the main-thread tasks queued with performFunctionInMainThread, in the order queued.
// A callback or timer scheduled during an update pass first counts time in the next pass; one
// scheduled between passes counts the whole next pass. A timer fires at most once per pass: when
// its accumulated time reaches its interval (or its delay, the first time) it fires with that
// accumulated time as dt and starts counting again from zero.
//
// Targets are not retained; a node unschedules itself when it is destroyed, and a target is kept
// alive while one of its callbacks runs. Paused targets neither run nor accumulate time.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;
    /// Priority that runs before every other update (used by engine systems).
    static constexpr int PRIORITY_SYSTEM = -0x7FFFFFFF;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Multiplies every dt this scheduler hands out (1 is real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Runs one pass (see the order above).
    void update(float dt);

    /// A per-frame callback of `target` (one per target; scheduling again replaces it).
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(const Ref* target) const;

    /// An interval callback of `target` under `key` (see Node::schedule for the meaning of the
    /// arguments). `target` may be null for free-standing timers. Scheduling an existing key of
    /// the same target replaces its callback and timing.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    /// Removes the update callback and every timer of `target` (its paused state stays).
    void unscheduleAllForTarget(const Ref* target);
    /// Drops the paused state kept for `target` (a node calls it when destroyed).
    void forgetTarget(const Ref* target);
    /// Removes everything except PRIORITY_SYSTEM updates.
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Queues `task` to run on the main thread at the end of the next update pass. Safe to call
    /// from any thread; tasks run in the order they were queued.
    void performFunctionInMainThread(std::function<void()> task);
    /// Tasks waiting to run.
    std::size_t pendingMainThreadTasks() const;
    /// Runs the queued main-thread tasks now (the director calls it even while stopped).
    void runMainThreadTasks();
    /// Drops the queued main-thread tasks without running them.
    void clearMainThreadTasks();

private:
    struct UpdateEntry;
    struct Timer;
    /// What the scheduler knows of a target, shared by its entries: the pass reads the paused
    /// state from the entry, and removing a target with nothing scheduled costs nothing.
    struct TargetState {
        bool paused = false;
        std::size_t scheduled = 0;  // update entries and timers not removed
    };
    std::shared_ptr<TargetState> stateFor(const Ref* target, bool paused);
    template <typename Item>
    void markRemoved(Item& item);

    void advanceTimer(Timer& timer, float dt);
    void compact();

    std::vector<std::shared_ptr<UpdateEntry>> updates_;  // sorted by priority, then order
    std::vector<std::shared_ptr<Timer>> timers_;         // in scheduling order
    std::unordered_map<const Ref*, std::shared_ptr<TargetState>> targets_;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
    float timeScale_ = 1.0f;

    mutable std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
