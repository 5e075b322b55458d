#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Node.h"

namespace coretest {
namespace {

using namespace engine;

// Records the order in which the manager steps it; `onStep` may change the manager meanwhile.
class Recorder : public Action {
public:
    Recorder(std::vector<int>& steps, int id) : steps_(steps), id_(id) {}
    void step(float) override {
        steps_.push_back(id_);
        if (onStep) onStep();
    }
    bool isDone() const override { return false; }
    std::function<void()> onStep;

private:
    std::vector<int>& steps_;
    int id_;
};

class ActionManagerTest : public CoreTest {
protected:
    Recorder* run(Node* node, int id, bool paused = false) {
        auto* action = new Recorder(steps, id);
        manager.addAction(action, node, paused);
        action->release();
        return action;
    }

    ActionManager manager;
    std::vector<int> steps;
};

TEST_F(ActionManagerTest, RemovingManyTargetsKeepsOrderPauseAndReleasesThem) {
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 60; ++i) {
        nodes.emplace_back(Node::create());
        run(nodes.back().get(), i);
    }
    const auto unheld = nodes[0]->getReferenceCount() - 1;  // without the manager's reference
    manager.pauseTarget(nodes[45].get());
    // Most targets go (the list is swept of them in between), a few stay.
    for (int i = 0; i < 40; ++i) {
        if (i % 7 == 0) continue;
        manager.removeAllActionsFromTarget(nodes[i].get());
        EXPECT_EQ(nodes[i]->getReferenceCount(), unheld) << "target " << i << " released";
    }
    run(nodes[3].get(), 3);  // back, now last in order
    manager.update(0.1f);
    std::vector<int> expected = {0, 7, 14, 21, 28, 35};
    for (int i = 40; i < 60; ++i)
        if (i != 45) expected.push_back(i);
    expected.push_back(3);
    EXPECT_EQ(steps, expected);

    steps.clear();
    manager.resumeTarget(nodes[45].get());
    manager.removeAllActions();
    manager.update(0.1f);
    EXPECT_TRUE(steps.empty());
    for (auto& node : nodes) EXPECT_EQ(node->getReferenceCount(), unheld);
}

TEST_F(ActionManagerTest, PausedStateHoldsBeforeAndAfterActions) {
    RefPtr<Node> node(Node::create());
    manager.pauseTarget(node.get());
    run(node.get(), 1, false);  // the target's state wins over the flag
    manager.update(0.1f);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(manager.isTargetPaused(node.get()));
    manager.removeAllActionsFromTarget(node.get());
    run(node.get(), 2);
    manager.resumeTarget(node.get());
    manager.update(0.1f);
    EXPECT_EQ(steps, std::vector<int>{2});
}

TEST_F(ActionManagerTest, ActionsMayRemoveTargetsWhileStepping) {
    RefPtr<Node> a(Node::create()), b(Node::create()), c(Node::create());
    const auto unheld = a->getReferenceCount();
    Recorder* first = run(a.get(), 1);
    run(b.get(), 2);
    run(c.get(), 3);
    // The first removes itself and the next target; the third still steps in this pass.
    first->onStep = [&] {
        manager.removeAllActionsFromTarget(b.get());
        manager.removeAction(first);
    };
    manager.update(0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1, 3}));
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(a.get()), 0u);
    EXPECT_EQ(a->getReferenceCount(), unheld);
    EXPECT_EQ(b->getReferenceCount(), unheld);
    steps.clear();
    manager.update(0.1f);
    EXPECT_EQ(steps, std::vector<int>{3});
}

}  // namespace
}  // namespace coretest
