#pragma once

#include <gtest/gtest.h>

#include "app/UITouchDispatcher.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "support/GameSingletons.h"

// A running scene on a freshly reset director, with the touch router registered. Touches go in
// through the engine's dispatcher, as the platform delivers them.
class AppTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetGameSingletons();
        UITouchDispatcher::getInstance()->init();
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_.get());
        frame();
    }
    void TearDown() override { testsupport::resetGameSingletons(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void frame() { director()->mainLoop(engine::Director::FIXED_STEP); }

    engine::RefPtr<engine::Scene> scene_;
};
