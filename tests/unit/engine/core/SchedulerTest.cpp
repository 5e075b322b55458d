// Interval, repeat and delay rules of the scheduler, update priorities, pausing, main-thread tasks.

#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

using namespace engine;
using coretest::runFrames;

namespace {

// Schedules callbacks, runs a known number of fixed frames of 1/60 second, and compares how often,
// when and in what order they fired. Most tests go through nodes in the fixture's running scene;
// the free-standing and main-thread ones talk to the Director's scheduler directly. Callbacks
// write into locals of the test body by reference, so a timer must be gone or stopped before those
// locals die. Expected counts follow from the frame rate: half a second is 30 frames.
class SchedulerTest : public coretest::CoreTest {
protected:
    // Without a parent the node goes under the running scene, so its timers tick at once. The tree
    // owns the node; the returned pointer is borrowed.
    Node* addNode(Node* parent = nullptr) {
        Node* node = Node::create();
        (parent ? parent : scene.get())->addChild(node);
        return node;
    }
};

// Frames are counted from 1, and firingFrames lists each frame in which the callback must run. The
// repeat value counts the calls after the first one.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> firingFrames;
};

// A delay replaces the first interval instead of adding to it: delay 0.5 with interval 1 fires at
// frames 30 and 90, not 90 and 150. Finite rows run for 300 frames, well past their last call, to
// show that no further one comes.
TEST_F(SchedulerTest, IntervalRepeatAndDelayRules) {
    const std::vector<TimerCase> cases = {
        {"every frame", 0.0f, Node::REPEAT_FOREVER, 0.0f, 4, {1, 2, 3, 4}},
        {"every half second", 0.5f, Node::REPEAT_FOREVER, 0.0f, 95, {30, 60, 90}},
        {"repeat 2 means three calls", 0.5f, 2, 0.0f, 300, {30, 60, 90}},
        {"repeat 0 means one call", 1.0f, 0, 0.0f, 300, {60}},
        {"delay then interval", 1.0f, 1, 0.5f, 300, {30, 90}},
        {"once after a delay", 0.0f, 0, 2.0f, 300, {120}},
        {"interval below a frame fires once a frame", 0.001f, Node::REPEAT_FOREVER, 0.0f, 3, {1, 2, 3}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        std::vector<int> fired;
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "timer");
        // The callback captures this same counter by reference, so frames are run one at a time to
        // let it record the current number.
        for (frame = 1; frame <= c.frames; ++frame) runFrames(1);
        EXPECT_EQ(fired, c.firingFrames);
        // A timer with a finite repeat removes itself after its last call; an endless one is still
        // registered.
        EXPECT_EQ(node->isScheduled("timer"), c.repeat == Node::REPEAT_FOREVER);
        // Endless timers must go before the next row, because their callbacks refer to this
        // iteration's fired and frame.
        node->removeFromParent();
    }
}

// The callback gets the time since its last call, not the frame's own step: 15 frames add up to
// 0.25, twice within 30 frames.
TEST_F(SchedulerTest, TimerReceivesTheTimeItAccumulated) {
    Node* node = addNode();
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.25f, "t");
    runFrames(30);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.25f, 1e-5);
    EXPECT_NEAR(dts[1], 0.25f, 1e-5);
}

// The second schedule swaps the callback as well as the interval, so a stops at 2 and b fires
// once, 30 frames later.
TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesItsTiming) {
    Node* node = addNode();
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 0.0f, "k");
    runFrames(2);
    node->schedule([&](float) { ++b; }, 0.5f, "k");
    runFrames(30);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

// Lower priorities run first and equal ones keep scheduling order: ids 1 and 4 (-1), 2 and 3 (0),
// then 0 (5). The timer's 99 comes last, even after the highest priority number.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrderBeforeTimers) {
    struct Probe : Node {
        std::vector<int>* log = nullptr;
        int id = 0;
        void update(float) override { log->push_back(id); }
    };
    std::vector<int> order;
    const int priorities[] = {5, -1, 0, 0, -1};
    for (int i = 0; i < 5; ++i) {
        auto* probe = new Probe();
        probe->autorelease();
        probe->log = &order;
        probe->id = i;
        scene->addChild(probe);
        probe->scheduleUpdateWithPriority(priorities[i]);
    }
    Node* timerNode = addNode();
    timerNode->schedule([&](float) { order.push_back(99); }, "timer");
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 3, 0, 99}));
}

// The outer callback adds a timer while the scheduler is walking its timers. The new one waits for
// the next frame, so a callback that keeps scheduling cannot prolong the current pass.
TEST_F(SchedulerTest, CallbacksScheduledDuringAPassStartInTheNextOne) {
    Node* node = addNode();
    int inner = 0;
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, "inner"); }, 0.0f, "outer");
    runFrames(1);
    EXPECT_EQ(inner, 0);
    runFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallbackAndRemovingTheNodeAreSafe) {
    Node* node = addNode();  // only the tree holds it; the callback removes it from the tree
    int calls = 0;
    node->schedule(
        [node, &calls](float) {
            ++calls;
            node->unschedule("self");
            node->removeFromParent();
        },
        "self");
    runFrames(3);
    EXPECT_EQ(calls, 1);
}

// The pause starts at the parent and must reach an action one level down and a timer two levels
// down. Resuming goes on from where they stopped, with no catching up: the 20 paused frames add
// neither ticks nor distance.
TEST_F(SchedulerTest, PausingASubtreeFreezesSchedulesAndActionsUntilResumed) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    Node* grandchild = addNode(child);
    int ticks = 0;
    grandchild->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));

    runFrames(10);
    EXPECT_EQ(ticks, 10);
    parent->pauseSchedulerAndActionsRecursive();
    runFrames(20);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(child->getPositionX(), 10.0f, 1e-3);
    parent->resumeSchedulerAndActionsRecursive();
    runFrames(10);
    EXPECT_EQ(ticks, 20);
    EXPECT_NEAR(child->getPositionX(), 20.0f, 1e-3);
}

// Leaving without cleanup only pauses the child's timer, and re-entering resumes it: 5 ticks,
// still 5, then 10. Cleanup reaches the child through its parent and drops the timer, so entering
// again adds nothing. The RefPtr holds the parent while it is out of the tree.
TEST_F(SchedulerTest, LeavingTheScenePausesAndReenteringResumes) {
    RefPtr<Node> parent = addNode();
    Node* child = addNode(parent.get());
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    runFrames(5);
    parent->removeFromParentAndCleanup(false);
    runFrames(5);
    EXPECT_EQ(ticks, 5);
    scene->addChild(parent.get());
    runFrames(5);
    EXPECT_EQ(ticks, 10);
    parent->removeFromParent();  // with cleanup: the schedule is gone for good
    scene->addChild(parent.get());
    runFrames(5);
    EXPECT_EQ(ticks, 10);
}

// The constructor sets the running flag, so scheduleUpdate takes effect although the node never
// enters a scene.
TEST_F(SchedulerTest, NodeMarkedRunningOutsideASceneKeepsItsUpdate) {
    struct Ticker : Node {
        int ticks = 0;
        Ticker() { setRunning(true); }
        void update(float) override { ++ticks; }
    };
    RefPtr<Ticker> ticker(new Ticker());
    ticker->release();  // the RefPtr holds the only reference
    ticker->scheduleUpdate();
    runFrames(3);
    EXPECT_EQ(ticker->ticks, 3);
}

TEST_F(SchedulerTest, FreeStandingTimersAndTimeScale) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<float> dts;
    // A null target makes the timer belong to no node; the key alone identifies it. At double time
    // 15 frames make up the first 0.5 seconds, and at normal time it takes 30 more. Repeat 1 means
    // two calls, after which the key is free again.
    scheduler->schedule([&](float dt) { dts.push_back(dt); }, nullptr, 0.5f, 1, 0.0f, false, "free");
    scheduler->setTimeScale(2.0f);
    runFrames(15);
    scheduler->setTimeScale(1.0f);
    runFrames(30);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-5);
    EXPECT_FALSE(scheduler->isScheduled("free", nullptr));
    LogCapture logs;
    scheduler->schedule([](float) {}, nullptr, 1.0f, 0, 0.0f, false, "");
    EXPECT_TRUE(logs.contains("[Scheduler] schedule without a key"));
}

// Unscheduling the holder destroys its lambda, which held the last reference to the node, whose
// destruction then unschedules its own timer while the first unschedule is still under way. The
// other timer counts all 3 frames, which shows that the rest of the list survives this nested
// removal. The node is outside the scene, so it is marked running by hand.
TEST_F(SchedulerTest, DroppingACallbackThatOwnsANodeWithSchedulesIsSafe) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int ownedTicks = 0, otherTicks = 0;
    {
        RefPtr<Node> owned = Node::create();
        owned->setRunning(true);
        owned->schedule([&](float) { ++ownedTicks; }, "owned");
        scheduler->schedule([owned](float) {}, nullptr, 0.0f, Node::REPEAT_FOREVER, 0.0f, false, "holder");
        scheduler->schedule([&](float) { ++otherTicks; }, nullptr, 0.0f, Node::REPEAT_FOREVER, 0.0f, false,
                            "other");
    }
    runFrames(1);  // drains the pool: the holder callback owns the node now
    EXPECT_EQ(ownedTicks, 1);
    scheduler->unschedule("holder", nullptr);  // destroys the node, which unschedules itself
    runFrames(2);
    EXPECT_EQ(ownedTicks, 1);
    EXPECT_EQ(otherTicks, 3);
}

TEST_F(SchedulerTest, MainThreadTasksFromOtherThreadsRunInOrderOnTheMainThread) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // The index is copied because the loop moves on before the task runs; the vectors are
            // shared by reference and touched only when the tasks run.
            scheduler->performFunctionInMainThread([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first means all three tasks are queued before the frame, and an empty ran shows that
    // queueing ran none of them on the worker.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Director::getInstance()->stopAnimation();  // replies still arrive while stopped
    runFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
