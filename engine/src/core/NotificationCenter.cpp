#include "engine/core/NotificationCenter.h"

#include <algorithm>
#include "engine/core/SingletonScope.h"

namespace engine {

void NotificationCenter::purge() {
    // Callbacks are destroyed after the list is consistent: their captures may hold the last
    // reference to an object whose destructor removes its observers.
    std::vector<Observer> kept;
    std::vector<Observer> dead;
    // Order is kept, so observers are still called in the order they were added.
    for (Observer& o : observers_) (o.removed ? dead : kept).push_back(std::move(o));
    observers_.swap(kept);
}

NotificationCenter* NotificationCenter::getInstance() {
    static ScopedSlot<NotificationCenter*> slot;  // the process one outlives exit-time destructors
    return &slot.instance([] { return new NotificationCenter(); });
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return !o.removed && o.target == target && o.name == name; });
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender) {
    // Target and name form the key: a second add is ignored even if its sender differs.
    if (!callback || hasObserver(target, name)) return;
    observers_.push_back(Observer{target, std::move(callback), name, sender, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    if (posting_ == 0) {
        purge();
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int count = 0;
    for (Observer& o : observers_) {
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++count;
        }
    }
    if (posting_ == 0) {
        purge();
    }
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Observers added while posting hear the next notification; removed ones are skipped at once.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        if (observers_[i].sender != nullptr && observers_[i].sender != object) continue;
        // Copied because the callback may add observers, and a reallocation of the list would
        // destroy the function while it runs.
        Callback callback = observers_[i].callback;
        callback(object);
    }
    // With a post inside a callback posting_ goes 1, 2, 1, 0, so only the outermost post purges.
    if (--posting_ == 0) {
        purge();
    }
}

void NotificationCenter::clear() {
    for (Observer& o : observers_) o.removed = true;
    if (posting_ == 0) purge();
}

}  // namespace engine
