// The controller's shared state: which object get() answers, and how a scene switch asked for
// below the controller reaches it.

#include <gtest/gtest.h>

#include <vector>

#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "engine/core/LogCapture.h"

namespace {

TEST(SharedStateTest, GetAnswersTheInstalledObjectAndFallsBackWhenItGoes) {
    LoginGates& standalone = LoginGates::get();
    standalone.reset();
    LoginGates owned;
    LoginGates::install(&owned);
    LoginGates::get().loginDone = true;
    EXPECT_TRUE(owned.loginDone);
    EXPECT_FALSE(standalone.loginDone) << "a write must reach the installed object only";
    LoginGates::install(nullptr);
    EXPECT_EQ(&LoginGates::get(), &standalone);
}

TEST(SharedStateTest, SceneSwitchGoesToTheSwitcherOrIsOnlyRecorded) {
    SceneFlow flow;
    {
        engine::LogCapture logs;
        flow.StartSceneWithState(SceneTagBattle);
        EXPECT_EQ(flow.sceneState, SceneTagBattle);
        EXPECT_TRUE(logs.contains("before the controller exists"));
    }
    std::vector<int> asked;
    flow.setSwitcher([&](int state) { asked.push_back(state); });
    flow.selectedSceneId = 3;
    flow.backKeyBusy = true;
    flow.reset();
    EXPECT_EQ(flow.selectedSceneId, 0);
    EXPECT_FALSE(flow.backKeyBusy);
    EXPECT_EQ(flow.sceneState, SceneTagNone);
    // The switcher survives a reset: the controller installs it once, tests reset between cases.
    flow.StartSceneWithState(SceneTagMain);
    EXPECT_EQ(asked, std::vector<int>{SceneTagMain});
    EXPECT_EQ(flow.sceneState, SceneTagNone) << "the switcher records the state itself";
}

}  // namespace
