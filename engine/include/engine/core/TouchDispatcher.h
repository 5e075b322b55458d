#pragma once
// Routes touches to delegates.
//
// The platform reports touches with touchesBegan/Moved/Ended/Cancelled (ids and locations in points,
// origin bottom left). Targeted delegates are asked first, in priority order (lower value first;
// equal priorities in the order they were added); then standard delegates get the touches that no
// swallowing targeted delegate took, in the same order.
//
// A targeted delegate that claimed a touch keeps receiving that touch's moves and its end or cancel
// even if it is removed from the dispatcher meanwhile. A delegate removed during a dispatch is not
// asked again in it; one added during a dispatch first hears the next report. Delegates that are Ref objects
// are retained while registered and while they hold a claimed touch.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Event;
class Touch;
class TouchDelegate;
class TargetedTouchDelegate;
class StandardTouchDelegate;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    /// Removes every registration of `delegate` (claims already made stay until their touch ends).
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    /// Changes the priority of a registered delegate.
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;

    /// While false, new touches and moves are ignored and ends arrive as cancels (transitions turn
    /// dispatching off).
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Touch reports from the platform; `ids` and `locations` pair up by index.
    void touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    /// Single-touch conveniences.
    void touchBegan(int id, const Vec2& location) { touchesBegan({id}, {location}); }
    void touchMoved(int id, const Vec2& location) { touchesMoved({id}, {location}); }
    void touchEnded(int id, const Vec2& location) { touchesEnded({id}, {location}); }
    void touchCancelled(int id, const Vec2& location) { touchesCancelled({id}, {location}); }

    /// What a report does once the dispatcher has taken it: a touch beginning, moving, ending or
    /// cancelled (an end while dispatching is off counts as a cancel; what dispatching off ignores
    /// is not reported). One call per touch of the report, before any delegate hears of it.
    enum class Reported { Began, Moved, Ended, Cancelled };
    using Observer = std::function<void(Reported what, int id, const Vec2& location)>;
    /// Sees every report from the platform (empty: none), so that a recording can play it again.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// Touches currently down.
    std::size_t activeTouchCount() const { return activeTouches_.size(); }
    /// Forgets all touches in flight without calling anyone.
    void resetTouches();

    /// Drops `delegate` from every live dispatcher (called by ~TouchDelegate).
    static void forgetDelegateEverywhere(TouchDelegate* delegate);

private:
    struct Handler;
    struct Claim;
    enum class Phase { Began, Moved, Ended, Cancelled };

    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void insertHandler(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> handler);
    void forget(TouchDelegate* delegate);

    std::vector<std::shared_ptr<Handler>> targeted_;
    std::vector<std::shared_ptr<Handler>> standard_;
    std::map<int, Touch*> activeTouches_;  // retained
    std::map<int, std::vector<Claim>> claims_;
    bool dispatchEvents_ = true;
    std::uint64_t nextSerial_ = 0;
    Observer observer_;
    int depth_ = 0;  // nested dispatches (a lost end cancelled) are the dispatcher's own
};

}  // namespace engine
