// Scene changes and their hooks, transitions, the frame order, stopping, sizes.

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/CallFunc.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TransitionScene.h"
#include "support/EngineSingletons.h"
#include "support/LifecycleLogging.h"

using namespace engine;
using coretest::runFrames;

namespace {

using Log = std::vector<std::string>;

// Adds drawing to the logged lifecycle hooks. The log pointer is borrowed and must be set before
// the scene is first drawn.
struct HookScene : testsupport::LifecycleLogging<Scene> {
    void draw() override { log->push_back(name + ".draw"); }
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetEngineSingletons(); }
    void TearDown() override { testsupport::resetEngineSingletons(); }

    // The scene is autoreleased and must be handed to the director before the frame ends, because
    // the pool is emptied in each frame.
    HookScene* makeScene(const std::string& name) {
        auto* scene = new HookScene();
        scene->init();
        scene->autorelease();
        scene->name = name;
        scene->log = &log;
        return scene;
    }

    Director* director = Director::getInstance();
    Log log;
};

TEST_F(DirectorTest, ReplaceSceneExitsAndCleansTheOldSceneBeforeEnteringTheNew) {
    director->runWithScene(makeScene("a"));
    EXPECT_EQ(director->getRunningScene(), nullptr);  // takes effect in the next frame
    runFrames(1);
    EXPECT_EQ(log, (Log{"a.enter", "a.entered"}));
    log.clear();
    director->replaceScene(makeScene("b"));
    runFrames(1);
    // The old scene is completely finished before the new one hears anything, so the two are not
    // active at the same time.
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneUncleanedAndPopReturnsToIt) {
    HookScene* a = makeScene("a");
    director->runWithScene(a);
    runFrames(1);
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    runFrames(10);
    log.clear();
    director->pushScene(makeScene("b"));
    runFrames(10);
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "b.enter", "b.entered"}));
    // The push takes effect after the first frame's actions, then the scene is paused, not stopped.
    EXPECT_NEAR(mover->getPositionX(), 11.0f, 1e-3);
    log.clear();
    director->popScene();
    runFrames(10);
    EXPECT_EQ(log, (Log{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
    // The pop also takes effect after the actions of its first frame, so the mover gets 9 of these
    // 10 frames: 11 + 9 = 20.
    EXPECT_NEAR(mover->getPositionX(), 20.0f, 1e-3);
    // Popping the last scene asks for the end of the program; its hooks run in the next frame and
    // not inside this call.
    director->popScene();
    EXPECT_TRUE(director->isEndRequested());
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "a.cleanup"}));
}

TEST_F(DirectorTest, TransitionHookOrderAndTiming) {
    director->runWithScene(makeScene("out"));
    runFrames(1);
    log.clear();
    HookScene* in = makeScene("in");
    // The transition takes 66 frames: the old scene has begun to exit and the new one has entered,
    // but neither finishes until the end. Touches are off meanwhile.
    director->replaceScene(TransitionScene::create(1.1f, in));
    runFrames(1);
    EXPECT_EQ(log, (Log{"out.exiting", "in.enter"}));
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());
    log.clear();
    runFrames(65);
    EXPECT_TRUE(log.empty());
    runFrames(1);  // 1.1 s after the transition entered
    // Unlike a plain replacement, the old scene is cleaned up after the new one has fully entered.
    EXPECT_EQ(log, (Log{"out.exit", "in.entered", "out.cleanup"}));
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(DirectorTest, SceneChangeDuringATransitionExitsAndCleansBothOfItsScenes) {
    director->runWithScene(makeScene("out"));
    runFrames(1);
    director->replaceScene(TransitionScene::create(1.1f, makeScene("in")));
    runFrames(10);
    log.clear();
    director->replaceScene(makeScene("next"));
    runFrames(1);
    // Both scenes of the transition are taken down before the next one enters. The incoming scene
    // still gets its exit hooks although it was never told that it had entered, and touches must
    // be switched on again although the transition did not finish.
    EXPECT_EQ(log, (Log{"out.exit", "in.exiting", "in.exit", "out.cleanup", "in.cleanup", "next.enter",
                        "next.entered"}));
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    log.clear();
    runFrames(70);  // the cut-short transition never finishes later
    EXPECT_TRUE(log.empty());
}

// Writes the frame's bounds into the same log as the scenes, so their order can be compared.
struct RecordingRenderer : FrameRenderer {
    Log* log;
    explicit RecordingRenderer(Log* l) : log(l) {}
    void beginFrame() override { log->push_back("begin"); }
    void endFrame() override { log->push_back("end"); }
};

TEST_F(DirectorTest, FrameOrderActionsUpdatesTimersTasksSceneChangeDrawingPool) {
    RecordingRenderer renderer(&log);
    director->setFrameRenderer(&renderer);
    HookScene* a = makeScene("a");
    director->runWithScene(a);
    runFrames(1);
    log.clear();

    struct Updater : Node {
        Log* log;
        void update(float) override { log->push_back("update"); }
    };
    auto* updater = new Updater();
    updater->autorelease();
    updater->log = &log;
    a->addChild(updater);
    updater->scheduleUpdate();
    updater->schedule([&](float) { log.push_back("timer"); }, "timer");
    // The callback starts two things that wait for their own place in the frame: the task runs
    // after the timers, and the scene change after the tasks. The old scene therefore still gets
    // its update and timer, and the new one is drawn in the same frame.
    updater->runAction(CallFunc::create([&] {
        log.push_back("action");
        director->getScheduler()->performFunctionInMainThread([&] { log.push_back("task"); });
        director->replaceScene(makeScene("b"));
    }));
    RefPtr<Node> pooled = Node::create();
    // One reference belongs to the pool and one to the RefPtr; the end of the frame takes away the
    // first.
    EXPECT_EQ(pooled->getReferenceCount(), 2u);
    runFrames(1);
    EXPECT_EQ(log, (Log{"action", "update", "timer", "task", "a.exiting", "a.exit", "a.cleanup", "b.enter",
                        "b.entered", "begin", "b.draw", "end"}));
    EXPECT_EQ(pooled->getReferenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, StoppedAnimationFreezesEverythingButTasksAndDrawingResumes) {
    RecordingRenderer renderer(&log);
    director->setFrameRenderer(&renderer);
    HookScene* a = makeScene("a");
    director->runWithScene(a);
    runFrames(1);
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, "tick");
    log.clear();
    // A stopped director does not even draw, while a paused one draws but gives no time to timers
    // and actions.
    director->stopAnimation();
    runFrames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mover->getPositionX(), 0.0f);
    EXPECT_EQ(ticks, 0);
    // Pausing while stopped is remembered: starting the animation again brings back drawing alone.
    director->pause();
    director->startAnimation();
    runFrames(1);
    EXPECT_EQ(log, (Log{"begin", "a.draw", "end"}));  // paused still draws
    EXPECT_EQ(ticks, 0);
    director->resume();
    // Six frames give six ticks and six units, so the time spent stopped or paused is not caught
    // up.
    runFrames(6);
    EXPECT_EQ(ticks, 6);
    EXPECT_NEAR(mover->getPositionX(), 6.0f, 1e-3);
}

TEST_F(DirectorTest, DrawingOnDemandPlaysEveryFrameAndDrawsOnlyTheLatestOnceAsked) {
    RecordingRenderer renderer(&log);
    director->setFrameRenderer(&renderer);
    director->setDrawOnDemand(true);
    HookScene* a = makeScene("a");
    director->runWithScene(a);
    runFrames(1);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    log.clear();
    runFrames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(director->isFrameStale());
    director->drawStaleFrame();
    director->drawStaleFrame();  // the latest frame is drawn now: once
    EXPECT_EQ(log, (Log{"begin", "a.draw", "end"}));
    EXPECT_FALSE(director->isFrameStale());
    director->setDrawOnDemand(false);
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"begin", "a.draw", "end"}));
}

TEST_F(DirectorTest, SizesAndContentScaleFactor) {
    EXPECT_EQ(director->getWinSize(), Size(1024, 768));
    director->setContentScaleFactor(2.0f);
    // The factor changes the size in pixels only: 1024 * 2 by 768 * 2. Sizes in points stay as
    // they were.
    EXPECT_EQ(director->getWinSizeInPixels(), Size(2048, 1536));
    EXPECT_EQ(director->getVisibleSize(), Size(1024, 768));
    LogCapture logs;
    // These three values are out of range; each call must leave the earlier setting in force.
    director->setContentScaleFactor(0.0f);
    director->setDesignResolutionSize(-1, 5);
    director->setAnimationInterval(0);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
    EXPECT_EQ(director->getWinSize(), Size(1024, 768));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(logs.contains("[Director] content scale factor 0 ignored"));
    director->setDesignResolutionSize(800, 480);
    // A new scene takes its size from the design resolution at the time it is created.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(800, 480));
}

TEST_F(DirectorTest, RunWithSceneTwiceIsRefused) {
    director->runWithScene(makeScene("a"));
    LogCapture logs;
    director->runWithScene(makeScene("b"));
    // The refused scene does not replace the waiting one: the first still enters in this frame.
    runFrames(1);
    EXPECT_EQ(log, (Log{"a.enter", "a.entered"}));
    EXPECT_TRUE(logs.contains("use replaceScene"));
}

}  // namespace
