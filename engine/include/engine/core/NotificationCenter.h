#pragma once
// Named notifications. Observers register a callback for a name with a target (used to remove
// them); posting calls every observer of the name, in the order they registered, whose sender
// filter is null or equals the posted object.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    /// Adds an observer; the same target and name twice is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    /// Removes every observer of `target`; returns how many were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(Ref* target, const std::string& name) const;
    void clear();

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed;
    };
    void purge();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
