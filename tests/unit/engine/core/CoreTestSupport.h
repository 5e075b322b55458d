#pragma once
// Shared fixture of the core tests: a clean director with a running scene, frames at the fixed step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "support/EngineSingletons.h"

namespace coretest {

inline void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(engine::Director::FIXED_STEP);
}

/// Starts every test with a fresh director running an empty scene (entered by one frame).
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        runFrames(1);
    }
    void TearDown() override {
        scene = nullptr;
        testsupport::resetEngineSingletons();
    }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace coretest
