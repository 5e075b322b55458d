/*
 * Runs per-frame callbacks in priority order, then interval timers, then tasks queued for the main
 * thread, once per update(). Callbacks of one target share a TargetState, which carries its pause
 * flag and a count of its live registrations. Removal just marks an item; compact() erases marked
 * items, right away when idle and after the callbacks when update() is running. That lets
 * callbacks schedule and unschedule while update() walks its snapshots. A mutex guards the task
 * queue alone.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
// Frame sums that should reach an interval may round a hair short of it.
constexpr double kTimeEpsilon = 1e-6;

// Keeps a target alive while one of its callbacks runs.
class TargetGuard {
public:
    explicit TargetGuard(Ref* target) : target_(target) {
        if (target_) target_->retain();
    }
    ~TargetGuard() {
        if (target_) target_->release();
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    Ref* target_;
};
}  // namespace

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    std::shared_ptr<TargetState> state;  // null for callbacks without a target
    int priority = 0;
    Callback callback;
    bool removed = false;
    // Value of pass_ at registration; update() skips the entry while this equals the running pass.
    std::uint64_t addedPass = 0;
};

struct Scheduler::Timer {
    Ref* target = nullptr;
    std::shared_ptr<TargetState> state;
    std::string key;
    Callback callback;
    double interval = 0.0;
    // Extra runs after the first: 0 fires once, 2 fires three times.
    unsigned repeat = REPEAT_FOREVER;
    double delay = 0.0;
    bool useDelay = false;
    double elapsed = 0.0;
    unsigned timesExecuted = 0;
    bool removed = false;
    std::uint64_t addedPass = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Finds or creates the state of a target. The paused argument counts only on creation, so
// scheduling more work on a known target leaves its pause flag as it was. A null target gets no
// state and cannot be paused.
std::shared_ptr<Scheduler::TargetState> Scheduler::stateFor(const Ref* target, bool paused) {
    if (target == nullptr) return nullptr;
    auto [it, added] = targets_.try_emplace(target);
    if (added) {
        it->second = std::make_shared<TargetState>();
        it->second->paused = paused;
    }
    return it->second;
}

// The early return keeps a second call from lowering the scheduled count again; the shortcut in
// unscheduleAllForTarget() relies on that count.
template <typename Item>
void Scheduler::markRemoved(Item& item) {
    if (item.removed) return;
    item.removed = true;
    if (item.state) --item.state->scheduled;
    needsCompact_ = true;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!callback) return;
    std::shared_ptr<TargetState> state = stateFor(target, paused);
    // Replaces the target's earlier update callback. The scan is skipped when the target has
    // nothing scheduled; null has no count to consult.
    if (!state || state->scheduled > 0) {
        for (auto& entry : updates_) {
            if (entry->target == target) markRemoved(*entry);
        }
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->state = state;
    if (state) ++state->scheduled;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->addedPass = pass_;
    // Insert before the first larger priority, so equal ones keep their registration order: adding
    // 0 to 0, 0, 5 puts it third.
    auto position =
        std::find_if(updates_.begin(), updates_.end(), [&](const auto& e) { return e->priority > priority; });
    updates_.insert(position, std::move(entry));
    if (!updating_) compact();
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& entry : updates_) {
        if (entry->target == target) markRemoved(*entry);
    }
    if (!updating_) compact();
}

bool Scheduler::hasUpdate(const Ref* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const auto& e) { return e->target == target && !e->removed; });
}

// A live timer with the same target and key is restarted in place with the new settings. Negative
// intervals and delays become 0.
void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    if (key.empty()) {
        log(LogLevel::Error, "Scheduler",
            "schedule without a key: give every timer a name to unschedule it by");
        return;
    }
    std::shared_ptr<TargetState> state = stateFor(target, paused);
    std::shared_ptr<Timer> timer;
    for (auto& existing : timers_) {
        if (existing->target == target && existing->key == key && !existing->removed) {
            timer = existing;
            break;
        }
    }
    if (!timer) {
        timer = std::make_shared<Timer>();
        timer->target = target;
        timer->state = state;
        if (state) ++state->scheduled;
        timer->key = key;
        timers_.push_back(timer);
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    // With a delay the first run waits for the delay alone: delay 2 and interval 0.5 fire at about
    // 2.0 and 2.5.
    timer->useDelay = delay > 0.0f;
    timer->elapsed = 0.0;
    timer->timesExecuted = 0;
    timer->addedPass = pass_;
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) markRemoved(*timer);
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->target == target && t->key == key && !t->removed; });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    if (target != nullptr) {
        // Most nodes of a scene being torn down have nothing scheduled.
        auto known = targets_.find(target);
        if (known == targets_.end() || known->second->scheduled == 0) return;
    }
    for (auto& timer : timers_) {
        if (timer->target == target) markRemoved(*timer);
    }
    for (auto& entry : updates_) {
        if (entry->target == target) markRemoved(*entry);
    }
    if (!updating_) compact();
}

// Drops the entry keyed by address, so a later object at that address does not inherit the pause
// flag.
void Scheduler::forgetTarget(const Ref* target) {
    targets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) markRemoved(*timer);
    for (auto& entry : updates_) {
        if (entry->priority != PRIORITY_SYSTEM) markRemoved(*entry);
    }
    // Clearing discards the remembered pause flags; the surviving PRIORITY_SYSTEM updates then put
    // their own states back, unpaused.
    targets_.clear();
    for (auto& entry : updates_) {
        if (!entry->removed && entry->state) {
            entry->state->paused = false;
            targets_[entry->target] = entry->state;
        }
    }
    needsCompact_ = true;
    if (!updating_) compact();
}

// A target with nothing scheduled gets a state here too, so callbacks scheduled later start
// paused.
void Scheduler::pauseTarget(const Ref* target) {
    if (target != nullptr) stateFor(target, true)->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    if (target != nullptr) stateFor(target, false)->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto found = targets_.find(target);
    return found != targets_.end() && found->second->paused;
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Removed callbacks are destroyed only after both lists are consistent: a callback's captures
    // may hold the last reference to a node, whose destructor unschedules through this scheduler.
    std::vector<std::shared_ptr<UpdateEntry>> deadUpdates;
    std::vector<std::shared_ptr<Timer>> deadTimers;
    // In place and in order: a target torn down with its schedules costs no allocation here.
    auto split = [](auto& list, auto& dead) {
        auto keep = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->removed) {
                dead.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        list.erase(keep, list.end());
    };
    split(updates_, deadUpdates);
    split(timers_, deadTimers);
}

// Fires at most once per frame and passes the whole elapsed time. Interval 0.5 with frames of 0.2:
// 0.2, 0.4, then 0.6 fires with 0.6 and counting restarts from 0.
void Scheduler::advanceTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    const double due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < due) return;
    const float firedDt = static_cast<float>(timer.elapsed);
    // Timer state is settled before the callback runs, so a callback that reschedules its own key
    // is not overwritten afterwards. On the last run the timer is already marked removed, and
    // rescheduling creates a new one.
    timer.elapsed = 0.0;
    timer.useDelay = false;
    ++timer.timesExecuted;
    if (timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat) markRemoved(timer);
    // Copy: the callback may reschedule this key and replace the stored function.
    Callback callback = timer.callback;
    TargetGuard guard(timer.target);
    callback(firedDt);
}

void Scheduler::update(float dt) {
    // Bumped first, so work registered before this call has an older pass number and runs, while
    // work added by a callback waits for the next frame.
    ++pass_;
    dt *= timeScale_;
    updating_ = true;

    // Snapshots keep the iteration valid while callbacks insert into the lists. The removed and
    // paused flags are read at each step, so a callback can stop another one due later in the same
    // frame.
    const std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    for (const auto& entry : updates) {
        if (entry->removed || entry->addedPass == pass_ || (entry->state && entry->state->paused)) continue;
        TargetGuard guard(entry->target);
        entry->callback(dt);
    }

    const std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (const auto& timer : timers) {
        if (timer->removed || timer->addedPass == pass_ || (timer->state && timer->state->paused)) continue;
        advanceTimer(*timer, dt);
    }

    updating_ = false;
    compact();
    runMainThreadTasks();
}

void Scheduler::performFunctionInMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

std::size_t Scheduler::pendingMainThreadTasks() const {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    return tasks_.size();
}

// The batch is swapped out under the lock and run without it, so a task may queue another without
// deadlock; that one waits for the next call.
void Scheduler::runMainThreadTasks() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        ready.swap(tasks_);
    }
    for (auto& task : ready) task();
}

void Scheduler::clearMainThreadTasks() {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.clear();
}

}  // namespace engine
