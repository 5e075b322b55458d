#include "engine/core/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SingletonScope.h"
#include "engine/core/StandardTouchDelegate.h"
#include "engine/core/TargetedTouchDelegate.h"
#include "engine/core/Touch.h"

namespace engine {

// One registration. Shared with the claims it made, so a removed delegate still gets the rest of
// the touches it claimed; the Ref (when the delegate is one) stays retained as long as that.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;  // null once the delegate is destroyed
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    Ref* ref = nullptr;
    int priority = 0;
    bool swallows = false;
    // Tells a dispatch already walking a snapshot to skip this handler for new touches.
    bool removed = false;
    std::uint64_t serial = 0;

    // Balances the retain() made on registration. forget() nulls ref first when the delegate is
    // already in its destructor.
    ~Handler() {
        if (ref) ref->release();
    }
};

// One delegate's hold on one touch, filed in claims_ under the touch id from a true ccTouchBegan()
// until the touch ends or is reset.
struct TouchDispatcher::Claim {
    std::shared_ptr<Handler> handler;
};

namespace {
std::vector<TouchDispatcher*>& liveDispatchers() {
    static ScopedSlot<std::vector<TouchDispatcher*>*>
        dispatchers;  // the process one outlives exit-time destructors
    return dispatchers.instance([] { return new std::vector<TouchDispatcher*>(); });
}

// Takes an int from dispatch(), so the cases must follow the order of Phase: 0 began, 1 moved, 2
// ended, the rest cancelled.
Event::Type eventType(int phase) {
    switch (phase) {
        case 0:
            return Event::Type::TouchBegan;
        case 1:
            return Event::Type::TouchMoved;
        case 2:
            return Event::Type::TouchEnded;
        default:
            return Event::Type::TouchCancelled;
    }
}
}  // namespace

TouchDispatcher::TouchDispatcher() {
    liveDispatchers().push_back(this);
}

TouchDispatcher::~TouchDispatcher() {
    // Leave the live list first: releasing delegates below may run their destructors, which would
    // otherwise call forget() on a half-destroyed dispatcher.
    auto& live = liveDispatchers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    resetTouches();
    removeAllDelegates();
}

// Lower numbers come first and equal ones keep their order of insertion: 0 added to -1, 0, 5 lands
// just before the 5.
void TouchDispatcher::insertHandler(std::vector<std::shared_ptr<Handler>>& list,
                                    std::shared_ptr<Handler> handler) {
    auto position = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Handler>& h) {
        return h->priority > handler->priority;
    });
    list.insert(position, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (delegate == nullptr) return;
    // Looks at the targeted list alone, so one delegate may also be registered as standard.
    for (const auto& h : targeted_) {
        if (h->targeted == delegate) {
            log(LogLevel::Warn, "TouchDispatcher",
                "targeted delegate added twice: remove it before adding it again (kept the first)");
            return;
        }
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->targeted = delegate;
    // A cross-cast through the common base, null when the delegate is not a Ref. In that case
    // nothing is retained, and the owner decides how long the delegate lives.
    handler->ref = dynamic_cast<Ref*>(static_cast<TouchDelegate*>(delegate));
    if (handler->ref) handler->ref->retain();
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    handler->serial = nextSerial_++;
    insertHandler(targeted_, std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (delegate == nullptr) return;
    for (const auto& h : standard_) {
        if (h->standard == delegate) {
            log(LogLevel::Warn, "TouchDispatcher",
                "standard delegate added twice: remove it before adding it again (kept the first)");
            return;
        }
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->standard = delegate;
    handler->ref = dynamic_cast<Ref*>(static_cast<TouchDelegate*>(delegate));
    if (handler->ref) handler->ref->retain();
    handler->priority = priority;
    handler->serial = nextSerial_++;
    insertHandler(standard_, std::move(handler));
}

// Ends the registrations in both lists but leaves claims_ alone, so touches already claimed still
// reach the delegate.
void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (delegate == nullptr) return;
    auto drop = [&](std::vector<std::shared_ptr<Handler>>& list) {
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->delegate == delegate) {
                (*it)->removed = true;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    };
    // Handlers may be released here; keep them until both lists are consistent.
    std::vector<std::shared_ptr<Handler>> keep(targeted_.begin(), targeted_.end());
    keep.insert(keep.end(), standard_.begin(), standard_.end());
    drop(targeted_);
    drop(standard_);
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<std::shared_ptr<Handler>> keep;
    keep.swap(targeted_);
    keep.insert(keep.end(), standard_.begin(), standard_.end());
    standard_.clear();
    // Marked before keep is destroyed, so a dispatch in progress skips them for new touches;
    // claims hold their own share of the handler.
    for (auto& h : keep) h->removed = true;
}

// Reinserts the same handler, so its claims carry over. It goes behind others of that priority,
// even if the number is unchanged.
void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    auto move = [&](std::vector<std::shared_ptr<Handler>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->delegate == delegate) {
                // Hold a share across erase(), which could otherwise destroy the handler and
                // release its delegate.
                std::shared_ptr<Handler> handler = *it;
                list.erase(it);
                handler->priority = priority;
                insertHandler(list, std::move(handler));
                return;
            }
        }
    };
    move(targeted_);
    move(standard_);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto has = [&](const std::vector<std::shared_ptr<Handler>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h->delegate == delegate; });
    };
    return has(targeted_) || has(standard_);
}

void TouchDispatcher::forget(TouchDelegate* delegate) {
    // The delegate is being destroyed: it must never be called again, claims included.
    auto blank = [&](const std::shared_ptr<Handler>& h) {
        if (h->delegate == delegate) {
            h->delegate = nullptr;
            h->targeted = nullptr;
            h->standard = nullptr;
            h->ref = nullptr;  // its count is already spent
        }
    };
    for (auto& h : targeted_) blank(h);
    for (auto& h : standard_) blank(h);
    // A handler removed earlier may live on in a claim, out of reach of the two lists.
    for (auto& [id, list] : claims_) {
        for (auto& claim : list) blank(claim.handler);
    }
    auto drop = [&](std::vector<std::shared_ptr<Handler>>& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const auto& h) { return h->delegate == nullptr; }),
            list.end());
    };
    // Blanked handlers have no ref left, so destroying them releases no delegate and cannot
    // re-enter here.
    drop(targeted_);
    drop(standard_);
}

void TouchDispatcher::forgetDelegateEverywhere(TouchDelegate* delegate) {
    for (TouchDispatcher* dispatcher : liveDispatchers()) dispatcher->forget(delegate);
}

// Forgets the touches without telling the delegates: no cancel is sent.
void TouchDispatcher::resetTouches() {
    std::map<int, std::vector<Claim>> dropped;
    dropped.swap(claims_);  // released after the map is empty (a delegate may go with them)
    dropped.clear();
    for (auto& [id, touch] : activeTouches_) touch->release();
    activeTouches_.clear();
}

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Began, ids, locations);
}
void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Moved, ids, locations);
}
void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Ended, ids, locations);
}
void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Cancelled, ids, locations);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    if (ids.size() != locations.size()) {
        log(LogLevel::Error, "TouchDispatcher",
            "touch report with %zu ids and %zu locations: pass one location per id", ids.size(),
            locations.size());
        return;
    }
    const bool ending = phase == Phase::Ended || phase == Phase::Cancelled;
    // While dispatching is off only ends get through, as cancels, so that delegates holding a
    // touch from before are not left waiting for it.
    if (!dispatchEvents_ && ending) phase = Phase::Cancelled;
    if (observer_ && depth_ == 0 && (dispatchEvents_ || ending)) {
        const Observer observer = observer_;
        for (std::size_t i = 0; i < ids.size(); ++i)
            observer(static_cast<Reported>(phase), ids[i], locations[i]);
    }
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};

    // Resolve the touches of this report (retained for the duration of the dispatch).
    std::vector<RefPtr<Touch>> touches;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        auto found = activeTouches_.find(id);
        if (phase == Phase::Began) {
            if (!dispatchEvents_) continue;
            if (found != activeTouches_.end()) {
                // A begin for a touch still down: the platform lost its end. Cancel the old one.
                dispatch(Phase::Cancelled, {id}, {found->second->getLocation()});
            }
            Touch* touch = new Touch();
            touch->setTouchInfo(id, locations[i]);
            activeTouches_[id] = touch;
            touches.emplace_back(touch);
        } else if (found != activeTouches_.end()) {
            found->second->moveTo(locations[i]);
            touches.emplace_back(found->second);
        }
    }

    if ((dispatchEvents_ || ending) && !touches.empty()) {
        Event event(eventType(static_cast<int>(phase)));
        std::vector<Touch*> unswallowed;
        for (const RefPtr<Touch>& touch : touches) {
            bool swallowed = false;
            if (phase == Phase::Began) {
                const std::vector<std::shared_ptr<Handler>> handlers = targeted_;
                for (const auto& handler : handlers) {
                    if (handler->removed || handler->targeted == nullptr) continue;
                    if (handler->targeted->ccTouchBegan(touch.get(), &event)) {
                        claims_[touch->getID()].push_back(Claim{handler});
                        if (handler->swallows) {
                            swallowed = true;
                            break;
                        }
                    }
                }
            } else {
                auto claimed = claims_.find(touch->getID());
                if (claimed != claims_.end()) {
                    const std::vector<Claim> list = claimed->second;
                    for (const Claim& claim : list) {
                        TargetedTouchDelegate* delegate = claim.handler->targeted;
                        if (delegate == nullptr) continue;
                        if (phase == Phase::Moved) {
                            delegate->ccTouchMoved(touch.get(), &event);
                        } else if (phase == Phase::Ended) {
                            delegate->ccTouchEnded(touch.get(), &event);
                        } else {
                            delegate->ccTouchCancelled(touch.get(), &event);
                        }
                        if (claim.handler->swallows) {
                            swallowed = true;
                            break;
                        }
                    }
                }
            }
            if (!swallowed) unswallowed.push_back(touch.get());
        }

        if (!unswallowed.empty()) {
            const std::vector<std::shared_ptr<Handler>> handlers = standard_;
            for (const auto& handler : handlers) {
                if (handler->removed || handler->standard == nullptr) continue;
                switch (phase) {
                    case Phase::Began:
                        handler->standard->ccTouchesBegan(unswallowed, &event);
                        break;
                    case Phase::Moved:
                        handler->standard->ccTouchesMoved(unswallowed, &event);
                        break;
                    case Phase::Ended:
                        handler->standard->ccTouchesEnded(unswallowed, &event);
                        break;
                    case Phase::Cancelled:
                        handler->standard->ccTouchesCancelled(unswallowed, &event);
                        break;
                }
            }
        }
    }

    if (ending) {
        for (const RefPtr<Touch>& touch : touches) {
            // Dropping a claim may release the last reference to its delegate, whose destructor
            // calls back into this dispatcher: take the claim out of the map before it goes.
            auto finishedClaims = claims_.extract(touch->getID());
            finishedClaims = {};
            auto found = activeTouches_.find(touch->getID());
            if (found != activeTouches_.end() && found->second == touch.get()) {
                found->second->release();
                activeTouches_.erase(found);
            }
        }
    }
}

}  // namespace engine
