// Actions stepped over real frames at the fixed step.

#include <cmath>
#include <functional>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"

using namespace engine;
using coretest::runFrames;

namespace {

class ActionTimingTest : public coretest::CoreTest {
protected:
    // The scene owns the node, so the raw pointer stays good while the node is a child. Being in
    // the running scene is also what lets its actions advance.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionTimingTest, CallbackAfterScaleRunsInTheFrameTheScaleEnds) {
    Node* node = addNode();
    int calledAtFrame = 0;
    float scaleWhenCalled = 0.0f;
    int frame = 0;
    node->runAction(Sequence::create(ScaleTo::create(0.3f, 2.0f), CallFunc::create([&] {
                                         calledAtFrame = frame;
                                         scaleWhenCalled = node->getScale();
                                     }),
                                     nullptr));
    // The callback captures this loop counter by reference, so it records the number of the frame
    // being run.
    for (frame = 1; frame <= 30; ++frame) runFrames(1);
    EXPECT_EQ(calledAtFrame, 18);  // 0.3 s at 60 frames per second
    // The sequence reaches the callback in the same frame as the end of the scale, and after the
    // final value was set; a callback run too early would see slightly less than 2.
    EXPECT_FLOAT_EQ(scaleWhenCalled, 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, DelayThenRemoveSelfRemovesAfterTwoSeconds) {
    // Held by a RefPtr because removal takes away the scene's reference, and the node is still
    // read afterwards.
    RefPtr<Node> node = addNode();
    node->runAction(Sequence::create(DelayTime::create(2.0f), RemoveSelf::create(), nullptr));
    // 119 frames are 1.983 s, just short of the delay; the 120th completes it and removes the node
    // in that same frame.
    runFrames(119);
    EXPECT_EQ(node->getParent(), scene.get());
    runFrames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, InstantActionsInASequenceRunWhenReached) {
    Node* node = addNode();
    std::vector<int> order;
    node->runAction(
        Sequence::create({CallFunc::create([&] { order.push_back(1); }), Place::create(Vec2(5, 5)),
                          CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.5f),
                          CallFunc::create([&] { order.push_back(3); })}));
    // Actions without duration use up no time, so one frame runs everything up to the delay. The
    // delay of 0.5 s is 30 frames, counted from this same frame, which puts the last callback at 1
    // + 29.
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    runFrames(29);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTimingTest, IntervalActionsReachExactEndValues) {
    Node* node = addNode();
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(0.5f, Vec2(30, -10)));
    node->runAction(RotateTo::create(0.5f, 270.0f));  // the short way: -90
    node->runAction(FadeTo::create(0.5f, 0));
    node->runAction(TintTo::create(0.5f, 255, 0, 0));
    // Half of the 30 frames: x is 10 + 30 / 2 = 25 and the rotation is -90 / 2 = -45.
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    EXPECT_NEAR(node->getRotation(), -45.0f, 1e-3);
    runFrames(15);
    // Compared exactly: the last step has to land on the end value itself, with no rounding left
    // over from the frames before.
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_FLOAT_EQ(node->getRotation(), -90.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RotateToTakesTheShortWayWithinACircleAndSpinsForFarTargets) {
    struct Case {
        float start, destination, end;
    };
    // The expected ends fit a start reduced to within one circle and a difference corrected by 360
    // at most once. From 350 to 10 the difference -340 becomes +20, ending at 370. A start of 720
    // counts as 0, so 90 is reached directly. From 0 to 7380 one correction leaves 7020, which is
    // 19.5 turns.
    const Case cases[] = {{0, 270, -90}, {350, 10, 370}, {-350, -10, -370}, {720, 90, 90}, {0, 7380, 7020}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        Node* node = addNode();
        node->setRotation(c.start);
        // The steep ease bends the path but must not disturb the end value.
        node->runAction(EaseOut::create(RotateTo::create(0.5f, c.destination), 15.0f));
        runFrames(30);
        EXPECT_FLOAT_EQ(node->getRotation(), c.end);
    }
}

TEST_F(ActionTimingTest, BezierPassesThroughItsEndAndReverseReturns) {
    Node* node = addNode();
    node->setPosition(100, 100);
    // The end point comes first, then the two control points, all relative to the start. At t =
    // 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x moves by 37.5 + 12.5 = 50 and y by 18.75 +
    // 18.75 = 37.5.
    BezierConfig config{Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)};
    auto* bezier = BezierBy::create(0.5f, config);
    node->runAction(Sequence::create(bezier, bezier->reverse(), nullptr));
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 150.0f, 1e-3);  // symmetric curve: half-way in x at t = 0.5
    EXPECT_NEAR(node->getPositionY(), 137.5f, 1e-3);  // 3/4 of the control height
    runFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(200, 100));
    runFrames(30);
    // The way back is compared with a tolerance, unlike the exact end of the way out.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 100), 1e-3f));

    Node* other = addNode();
    other->setPosition(0, 0);
    other->runAction(BezierTo::create(0.5f, BezierConfig{Vec2(40, 40), Vec2(0, 40), Vec2(40, 0)}));
    runFrames(30);
    EXPECT_EQ(other->getPosition(), Vec2(40, 40));
}

TEST_F(ActionTimingTest, ScaleByAndTintByCompoundOnTheStartValue) {
    Node* node = addNode();
    node->setScale(2.0f);
    node->setColor(Color3B(100, 100, 250));
    // The factors multiply the current scale: 2 * 1.5 = 3 and 2 * -1 = -2. The tint adds to each
    // channel: 150, then -100 held at 0, then 300 held at 255.
    node->runAction(ScaleBy::create(0.25f, 1.5f, -1.0f));
    node->runAction(TintBy::create(0.25f, 50, -200, 50));
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), -2.0f);
    EXPECT_EQ(node->getColor(), Color3B(150, 0, 255));  // clamped to 0..255
}

TEST_F(ActionTimingTest, BlinkTogglesAndRestoresVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        // Only changes are recorded, starting with the state after the first frame, so two blinks
        // give two hidden and two visible stretches and the node starts hidden.
        if (seen.empty() || seen.back() != node->isVisible()) seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTimingTest, FadeInAndOutRunFromTheirFixedEnds) {
    Node* node = addNode();
    node->setOpacity(200);
    // The reverse of a fade in is a fade out, so both halves run from opaque to clear; without the
    // reverse the final opacity would be 255.
    node->runAction(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f)->reverse(), nullptr));
    runFrames(15);
    // The fade starts from 255 and not from the node's own 200: half-way is 127.5, where a start
    // at 200 would give 100.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    runFrames(45);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTimingTest, RepeatRunsItsActionTheGivenTimes) {
    Node* node = addNode();
    std::vector<int> frames;
    int frame = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.5f),
                                        CallFunc::create([&] { frames.push_back(frame); }), nullptr),
                       3));
    // Three rounds of 30 frames end at frame 90. The loop runs on to 200 to show that no fourth
    // round follows.
    for (frame = 1; frame <= 200; ++frame) runFrames(1);
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsPeriodAndNeverEnds) {
    Node* node = addNode();
    std::vector<int> frames;
    int frame = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create([&] { frames.push_back(frame); }), nullptr)));
    for (frame = 1; frame <= 60; ++frame) runFrames(1);
    // Evenly spaced hits show that no time is lost between rounds; a frame dropped at each restart
    // would give 15, 31, 47 instead.
    EXPECT_EQ(frames, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    int instantRounds = 0;
    // A round that uses no time could repeat endlessly within one step, so it has to be limited to
    // one per frame.
    node->runAction(
        RepeatForever::create(Sequence::create(CallFunc::create([&] { ++instantRounds; }), nullptr)));
    runFrames(3);
    EXPECT_EQ(instantRounds, 3);  // a round of no duration: once a frame

    LogCapture logs;
    auto* sequence =
        Sequence::create(DelayTime::create(0.5f), RepeatForever::create(RotateBy::create(1, 90)), nullptr);
    // The endless action is left out and the delay is the one action counted, because a sequence
    // could not get past it.
    EXPECT_EQ(sequence->getActionCount(), 1u);
    EXPECT_TRUE(logs.contains("[Sequence] a RepeatForever never ends"));
}

TEST_F(ActionTimingTest, SpawnFinishesEachPartAtItsOwnDuration) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(60, 0)), FadeTo::create(0.5f, 0),
                                  CallFunc::create([&] { ++calls; }), nullptr));
    // At 0.5 s the fade is complete while the move is half-way, so the shorter part is not
    // stretched to the length of the longest.
    runFrames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SpeedScalesTimeAndCanChangeWhileRunning) {
    Node* node = addNode();
    auto* speed = Speed::create(MoveBy::create(1.0f, Vec2(60, 0)), 2.0f);
    node->runAction(speed);
    // 15 frames are 0.25 s, doubled to 0.5 s of the move: 30 units. At speed 0.5 the next 30
    // frames add 0.25 s, or 15 units, and 30 more complete the 60. The new speed applies from then
    // on and leaves the distance already covered alone.
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    speed->setSpeed(0.5f);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3);
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, StopByTagAllAndFind) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // The tag is set after the action has started, and the lookup still finds it.
    move->setTag(7);
    node->runAction(RotateBy::create(1.0f, 90.0f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3);
    // Stopping leaves the node where the action had brought it: the rotation stays at 45 and
    // neither jumps to its end nor goes back.
    node->stopAllActions();
    runFrames(30);
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionRunFromAnActionStartsCountingNextFrame) {
    Node* node = addNode();
    // The inner action is added while actions are being stepped, so it gets no time in that frame.
    // It then moves 6 units in 6 frames, one per frame, from the second frame to the seventh.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(0.1f, Vec2(6, 0))); }));
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    runFrames(1);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3);
    runFrames(5);
    EXPECT_EQ(node->getPositionX(), 6.0f);
}

TEST_F(ActionTimingTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // No parent holds this node yet, and the pool drops its reference at the end of a frame, so
    // the RefPtr keeps it alive.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    runFrames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node.get());
    // The full 30 frames are needed after entering: the 10 frames spent outside the scene gave the
    // action no time.
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(ActionTimingTest, RunningTheSameActionTwiceIsRefused) {
    Node* a = addNode();
    Node* b = addNode();
    auto* move = MoveBy::create(0.5f, Vec2(30, 0));
    a->runAction(move);
    LogCapture logs;
    // A running action keeps its own target and progress, so it cannot serve a second node. The
    // refusal leaves the first run undisturbed, and a clone gives the other node an independent
    // action.
    b->runAction(move);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(logs.contains("[ActionManager] action (tag -1) is already running on a node"));
    b->runAction(move->clone());
    runFrames(30);
    EXPECT_EQ(a->getPositionX(), 30.0f);
    EXPECT_EQ(b->getPositionX(), 30.0f);
}

// A custom timed action written the way game code writes its own (an orbit about a centre).
class OrbitBy : public ActionInterval {
public:
    static OrbitBy* create(float duration, float radius) {
        return createWith<OrbitBy>([&](OrbitBy& action) {
            action.radius_ = radius;
            return action.initWithDuration(duration);
        });
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        centre_ = target->getPosition() - Vec2(radius_, 0);
    }
    void update(float t) override {
        const float angle = t * 2.0f * 3.14159265f;
        getTarget()->setPosition(centre_ + Vec2(std::cos(angle), std::sin(angle)) * radius_);
    }
    OrbitBy* clone() const override { return create(duration_, radius_); }

private:
    float radius_ = 0.0f;
    Vec2 centre_;
};

TEST_F(ActionTimingTest, CustomIntervalActionsWorkAloneAndInsideCompositeActions) {
    Node* node = addNode();
    node->setPosition(110, 100);
    node->runAction(OrbitBy::create(1.0f, 10.0f));
    runFrames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(90, 100), 1e-2f));
    runFrames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(110, 100), 1e-2f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(RepeatForever::create(EaseSineInOut::create(OrbitBy::create(0.5f, 10.0f))->clone()));
    // 45 frames are 0.75 s, one and a half rounds of 0.5 s. The sine ease maps the half-way point
    // to itself, so the node is at the far side again.
    runFrames(45);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(90, 100), 1e-2f));
}

}  // namespace
