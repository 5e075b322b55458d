// The engine's own GLES2 renderer draws what SDL's accelerated renderer draws: the engine demo and
// the game's main menu, each a headless run per backend, compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "game/GameProcess.h"

namespace gametest {
namespace {

// Sets ZOMBIES_RENDERER for the child processes started while it lives.
class RendererChoice {
public:
    // Child processes inherit the environment, so the object must live until the run has returned.
    // The 1 overwrites a value already set.
    explicit RendererChoice(const char* backend) { setenv("ZOMBIES_RENDERER", backend, 1); }
    // Removes the variable altogether; a value it had before is not put back.
    ~RendererChoice() { unsetenv("ZOMBIES_RENDERER"); }
    // A copy would clear the variable when it died, while the first object still counted on it.
    RendererChoice(const RendererChoice&) = delete;
    RendererChoice& operator=(const RendererChoice&) = delete;
};

// Rounding may differ by a level or two between the backends; nothing more, nearly nowhere.
::testing::AssertionResult samePicture(const std::filesystem::path& a, const std::filesystem::path& b) {
    // An image that cannot be loaded comes back null and is reported as a failed comparison rather
    // than read.
    engine::RefPtr<engine::Image> first(engine::Image::createWithFile(a.string()));
    engine::RefPtr<engine::Image> second(engine::Image::createWithFile(b.string()));
    if (!first || !second) return ::testing::AssertionFailure() << "a screenshot is missing";
    if (first->getWidth() != second->getWidth() || first->getHeight() != second->getHeight())
        return ::testing::AssertionFailure() << "the screenshots differ in size";
    // Two measures are kept: the largest difference in one channel, and the number of pixels off
    // by more than 2. Alpha is left out.
    int worst = 0;
    long beyondTwo = 0;
    for (int y = 0; y < first->getHeight(); ++y)
        for (int x = 0; x < first->getWidth(); ++x) {
            const engine::Color4B p = first->getPixel(x, y), q = second->getPixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            worst = std::max(worst, d);
            beyondTwo += d > 2;
        }
    const long pixels = static_cast<long>(first->getWidth()) * first->getHeight();
    // One pixel in a thousand may be off by more than 2, and none by more than 24. With 614400
    // pixels, 614 are accepted and 615 are not.
    if (worst <= 24 && beyondTwo * 1000 <= pixels) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "largest channel difference " << worst << ", " << beyondTwo << " pixels differ by more than 2";
}

// Looks for the message in the output, so a machine without the driver can be told apart from a
// renderer that fails.
bool noGles(const std::string& output) {
    return output.find("no OpenGL ES 2 context") != std::string::npos;
}

TEST(RendererMatch, TheMainMenuThroughGles2LooksAsThroughSdl) {
    std::string outputs[2];
    const char* backends[2] = {"accelerated", "gles2"};
    GameProcess game("renderer-match");
    for (int i = 0; i < 2; ++i) {
        // Made anew in each round and gone at its end, so the second run sees only its own
        // backend.
        RendererChoice choice(backends[i]);
        // Seed and running time are the same for both backends; otherwise the pictures could
        // differ through the animation and not the drawing.
        const GameResult result =
            game.run("", {"--offline", "--seed", "7", "--seconds", "5.5", "--screenshot",
                          game.path(std::string("menu-") + backends[i] + ".png").string()});
        // Both skips stand before the status check, because a run without its backend may also end
        // with an error. GTEST_SKIP leaves the test at once.
        if (noGles(result.output))
            GTEST_SKIP() << "no EGL with OpenGL ES 2 on this machine: GLES2 not compared";
        if (i == 0 && result.status != 0 && result.output.find("no accelerated") != std::string::npos)
            GTEST_SKIP() << "no accelerated SDL renderer to compare with";
        ASSERT_EQ(result.status, 0) << result.output;
        outputs[i] = result.output;
    }
    // Proves that the second picture came from GLES2; after a silent fallback the test would
    // compare SDL with itself.
    EXPECT_NE(outputs[1].find("with the gles2 renderer"), std::string::npos) << outputs[1];
    EXPECT_TRUE(samePicture(game.path("menu-accelerated.png"), game.path("menu-gles2.png")));
}

TEST(RendererMatch, TheEngineDemoThroughGles2LooksAsThroughSdl) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "renderer-match-demo";
    std::filesystem::create_directories(folder);
    for (const char* backend : {"accelerated", "gles2"}) {
        const std::filesystem::path shot = folder / (std::string("demo-") + backend + ".png");
        const std::filesystem::path log = folder / (std::string("demo-") + backend + ".log");
        // The variable is set for this one command in the shell. The quotes allow spaces in the
        // paths, and 2>&1 puts the errors into the log that noGles searches.
        const std::string command = std::string("ZOMBIES_RENDERER=") + backend + " '" + ZOMBIES_DEMO_PROGRAM +
                                    "' --headless --frames 150 --screenshot '" + shot.string() + "' > '" +
                                    log.string() + "' 2>&1";
        // The fixed count of 150 frames puts both demos at the same moment. The call answers 0
        // only if the program ended with 0.
        const int status = std::system(command.c_str());
        std::string output;
        // If the log cannot be opened the output stays empty, and the status check below decides.
        if (FILE* f = std::fopen(log.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) output.append(buffer, n);
            std::fclose(f);
        }
        if (noGles(output)) GTEST_SKIP() << "no EGL with OpenGL ES 2 on this machine: GLES2 not compared";
        ASSERT_EQ(status, 0) << output;
    }
    EXPECT_TRUE(samePicture(folder / "demo-accelerated.png", folder / "demo-gles2.png"));
}

}  // namespace
}  // namespace gametest
