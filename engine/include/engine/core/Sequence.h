#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs actions one after another; its duration is the sum of theirs. Each action starts when
/// the one before it ends, in the same frame, so a call-back after a 0.3 s scale runs in the frame
/// the scale ends. Null actions are skipped, so `Sequence::create(a, b, nullptr)` works too.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        std::vector<FiniteTimeAction*> actions{first};
        (collect(actions, more), ...);
        return create(actions);
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    std::size_t getActionCount() const { return actions_.size(); }

private:
    static void collect(std::vector<FiniteTimeAction*>& into, FiniteTimeAction* action) {
        into.push_back(action);
    }
    static void collect(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each action within the sequence
    std::vector<bool> started_;
    std::vector<bool> finished_;
};

}  // namespace engine
