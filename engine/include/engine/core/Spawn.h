#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs actions at the same time; its duration is the longest of theirs. Each finishes at its own
/// duration. Null actions are skipped, so `Spawn::create(a, b, nullptr)` works too.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        std::vector<FiniteTimeAction*> actions{first};
        (collect(actions, more), ...);
        return create(actions);
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    static void collect(std::vector<FiniteTimeAction*>& into, FiniteTimeAction* action) {
        into.push_back(action);
    }
    static void collect(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
