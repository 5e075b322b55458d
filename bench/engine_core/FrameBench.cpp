// Frame cost of a crowded tree: 5,000 nodes (100 groups of 50), every node with a running action
// (moves, eased scales, fades and rotations repeated forever), a tenth with per-frame updates, and
// the tree visited as for drawing (no renderer: transforms and ordering only). Also the cost of
// tearing that scene down (target: under 5 ms): every node's actions and schedules stopped, every
// node released.

#include <benchmark/benchmark.h>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Counter : public Node {
public:
    void update(float dt) override { elapsed_ += dt; }

private:
    float elapsed_ = 0.0f;
};

ActionInterval* actionFor(int i) {
    switch (i % 4) {
        case 0:
            return Sequence::create(MoveBy::create(1.0f, Vec2(40, 0)), MoveBy::create(1.0f, Vec2(-40, 0)),
                                    nullptr);
        case 1:
            return Sequence::create(EaseSineInOut::create(ScaleTo::create(0.5f, 1.5f)),
                                    ScaleTo::create(0.5f, 1.0f), nullptr);
        case 2:
            return Sequence::create(FadeTo::create(0.3f, 0), FadeTo::create(0.3f, 255), nullptr);
        default:
            return RotateBy::create(2.0f, 360.0f);
    }
}

Scene* buildTree(int groups, int perGroup) {
    Scene* scene = Scene::create();
    for (int g = 0; g < groups; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g % 10) * 100.0f, static_cast<float>(g / 10) * 70.0f);
        group->setCascadeOpacityEnabled(true);
        scene->addChild(group, g % 3);
        for (int i = 0; i < perGroup; ++i) {
            Node* node = (i % 10 == 0) ? new Counter() : new Node();
            node->autorelease();
            node->setContentSize(Size(20, 20));
            node->setAnchorPoint(Vec2(0.5f, 0.5f));
            node->setPosition(static_cast<float>(i), static_cast<float>(i % 7));
            group->addChild(node, i % 5 - 2);
            node->runAction(RepeatForever::create(actionFor(i)));
            if (i % 10 == 0) node->scheduleUpdate();
        }
    }
    return scene;
}

void BM_FrameOfFiveThousandNodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(buildTree(100, 50));
    director->mainLoop(Director::FIXED_STEP);  // enter the scene
    Scene* scene = director->getRunningScene();
    for (auto _ : state) {
        director->mainLoop(Director::FIXED_STEP);
        scene->visit();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    director->reset();
}
BENCHMARK(BM_FrameOfFiveThousandNodes)->Unit(benchmark::kMillisecond);

void BM_ActionsOnly(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(buildTree(100, 50));
    director->mainLoop(Director::FIXED_STEP);
    for (auto _ : state) director->getActionManager()->update(Director::FIXED_STEP);
    state.SetItemsProcessed(state.iterations() * 5000);
    director->reset();
}
BENCHMARK(BM_ActionsOnly)->Unit(benchmark::kMillisecond);

void BM_TearDownFiveThousandNodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        director->runWithScene(buildTree(100, 50));
        director->mainLoop(Director::FIXED_STEP);  // enter: actions and updates run
        director->mainLoop(Director::FIXED_STEP);
        Scene* scene = director->getRunningScene();
        state.ResumeTiming();
        scene->removeAllChildrenWithCleanup(true);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    director->reset();
}
BENCHMARK(BM_TearDownFiveThousandNodes)->Unit(benchmark::kMillisecond);

}  // namespace
