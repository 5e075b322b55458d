#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include <tinyxml2.h>

// One notification the server may attach to any reply as a top-level <notify> element with a
// <type> child. Concrete kinds read their element and act.
class Notify {
public:
    virtual ~Notify() = default;
    // Reads the <notify> element; false drops the notification.
    virtual bool Read(const tinyxml2::XMLElement* element) = 0;
    // Acts at once; true when done (the notification is then deleted), false to queue it.
    virtual bool OnProcess() = 0;
};

// Makes the notification of one type number.
class NotifyFactory {
public:
    virtual ~NotifyFactory() = default;
    virtual std::unique_ptr<Notify> Create() = 0;
};

// Reads the notifications of every reply before it is dispatched, and keeps the ones that could
// not be processed at once for the listener. No kind is registered by the game today; notify
// elements of unknown types are skipped. Main thread only.
class NotifyManager {
public:
    // Receives a queued notification; true when it is done with it.
    using Listener = std::function<bool(Notify&)>;

    static NotifyManager* getInstance();

    // The factory is not owned and must outlive the manager's use of it.
    void Register(int type, NotifyFactory* factory);
    void Unregister(int type);
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // Reads every top-level <notify> element of a parsed reply.
    void OnReply(const tinyxml2::XMLDocument& reply);
    // Hands the queued notifications to the listener (all are dropped when there is none).
    void Process();
    std::size_t queuedCount() const { return queue_.size(); }
    void clear();
    // Back to the first-use state: no factory, no listener, nothing queued.
    void reset();

private:
    std::map<int, NotifyFactory*> factories_;
    std::deque<std::unique_ptr<Notify>> queue_;
    Listener listener_;
};
