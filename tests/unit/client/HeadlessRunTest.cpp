// The desktop application object around the boot sequence, headless: it draws the loading scene,
// the curtain opening and the main menu, and ends with status 0. Set ZOMBIES_SCREENSHOT_DIR to keep
// the pictures for a look.
#include <cstdlib>

#include "BootFixture.h"
#include "client/GameApplication.h"
#include "engine/core/KeypadDispatcher.h"

namespace {
class HeadlessRun : public BootTest, public ::testing::WithParamInterface<std::pair<int, int>> {};
}  // namespace

// The design size and a wider frame, which the screen fitting stretches the full-screen pictures to.
INSTANTIATE_TEST_SUITE_P(Frames, HeadlessRun, ::testing::Values(std::pair{1024, 768}, std::pair{1280, 720}));

TEST_P(HeadlessRun, DrawsTheLoadingSceneTheCurtainAndTheMenu) {
    const char* keep = std::getenv("ZOMBIES_SCREENSHOT_DIR");
    const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    const std::filesystem::path folder = (keep ? std::filesystem::path(keep) : dataDir_ / "shots") / size;
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::uint64_t, std::string>> shots = {{60, "loading.png"},
                                                                      {150, "curtain-opening.png"},
                                                                      {175, "fade.png"},
                                                                      {330, "main-menu.png"},
                                                                      {380, "exit-question.png"}};

    GameApplication app(options_);
    bool menuAtTheEnd = false;
    app.setFrameCallback([&](std::uint64_t frame, double) {
        if (frame == 340) {
            menuAtTheEnd = onMainMenu();
            engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(
                engine::KeypadDispatcher::Key::Back);
        }
        for (const auto& [at, name] : shots) {
            if (frame == at) app.takeScreenshot((folder / name).string());
        }
    });
    engine::RunOptions run;
    run.headless = true;
    run.frames = 390;
    run.frameWidth = GetParam().first;
    run.frameHeight = GetParam().second;
    EXPECT_EQ(app.runGame(run), 0);
    EXPECT_TRUE(menuAtTheEnd);
    for (const auto& [at, name] : shots) {
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
        EXPECT_GT(std::filesystem::file_size(folder / name), 1000u) << name;
    }
}
