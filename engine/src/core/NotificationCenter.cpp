#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static auto* center = new NotificationCenter();  // outlives exit-time destructors
    return center;
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return !o.removed && o.target == target && o.name == name; });
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender) {
    if (!callback || hasObserver(target, name)) return;
    observers_.push_back(Observer{target, std::move(callback), name, sender, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    if (posting_ == 0) {
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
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
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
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
        Callback callback = observers_[i].callback;
        callback(object);
    }
    if (--posting_ == 0) {
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
            observers_.end());
    }
}

void NotificationCenter::clear() {
    if (posting_ > 0) {
        for (Observer& o : observers_) o.removed = true;
    } else {
        observers_.clear();
    }
}

}  // namespace engine
