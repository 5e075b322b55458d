// The desktop application object around the boot sequence, headless: it draws the loading scene,
// the curtain opening and the main menu, and ends with status 0. Set ZOMBIES_SCREENSHOT_DIR to keep
// the pictures for a look.
#include <cstdlib>

#include "BootFixture.h"
#include "app/client/GameApplication.h"

TEST_F(BootTest, HeadlessRunDrawsTheLoadingSceneTheCurtainAndTheMenu) {
    const char* keep = std::getenv("ZOMBIES_SCREENSHOT_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir_ / "shots";
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::uint64_t, std::string>> shots = {
        {60, "loading.png"}, {150, "curtain-opening.png"}, {175, "fade.png"}, {330, "main-menu.png"}};

    GameApplication app(options_);
    bool menuAtTheEnd = false;
    app.setFrameCallback([&](std::uint64_t frame, double) {
        menuAtTheEnd = onMainMenu();
        for (const auto& [at, name] : shots) {
            if (frame == at) app.takeScreenshot((folder / name).string());
        }
    });
    engine::RunOptions run;
    run.headless = true;
    run.frames = 340;
    EXPECT_EQ(app.runGame(run), 0);
    EXPECT_TRUE(menuAtTheEnd);
    for (const auto& [at, name] : shots) {
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
        EXPECT_GT(std::filesystem::file_size(folder / name), 1000u) << name;
    }
}
