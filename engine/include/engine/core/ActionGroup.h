#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Base of Sequence and Spawn: the list of actions they run, with the rules both share (null
/// actions are skipped, a RepeatForever is refused), the started and finished flags, and stopping
/// whatever is still running.
class ActionGroup : public ActionInterval {
public:
    void stop() override;

    std::size_t getActionCount() const { return actions_.size(); }

protected:
    /// Keeps the non-null actions, refusing RepeatForever with a log line under `module`.
    void setActions(const std::vector<FiniteTimeAction*>& actions, const char* module);
    /// Clears the started and finished flags.
    void resetProgress();
    /// Copies of every action into `copies`; false when one cannot be copied.
    bool clonedActions(std::vector<FiniteTimeAction*>& copies) const;
    /// The reverse of every action into `reversed`, last first when `backwards`; false when one has
    /// no reverse.
    bool reversedActions(bool backwards, std::vector<FiniteTimeAction*>& reversed) const;
    /// Ends action `i`: its last update, then stop.
    void finish(std::size_t i);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> started_;
    std::vector<bool> finished_;
};

/// The create functions of a group type `Derived` with `bool initWithActions(const std::vector<
/// FiniteTimeAction*>&)`: from a list, from arguments (nulls skipped, so a trailing nullptr works
/// too) and from two actions.
template <typename Derived>
class ActionGroupOf : public ActionGroup {
public:
    static Derived* create(const std::vector<FiniteTimeAction*>& actions) {
        return createWith<Derived>([&](Derived& group) { return group.initWithActions(actions); });
    }
    static Derived* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <typename... More>
    static Derived* create(FiniteTimeAction* first, More... more) {
        std::vector<FiniteTimeAction*> actions{first};
        (collect(actions, more), ...);
        return create(actions);
    }
    static Derived* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }

private:
    static void collect(std::vector<FiniteTimeAction*>& into, FiniteTimeAction* action) {
        into.push_back(action);
    }
    static void collect(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}
};

}  // namespace engine
