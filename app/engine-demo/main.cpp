// engine-demo: one screen that shows what the drawing engine does.
//   engine-demo                                   a window at 1024 x 768
//   engine-demo --headless --frames N --screenshot FILE.png
//   engine-demo --headless --seconds S --screenshot FILE.png

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoApplication.h"
#include "app/GameSettings.h"
#include "engine/core/FileUtils.h"

// Parses the command line into RunOptions, points the engine at a temporary folder named after the
// process, runs DemoApplication and returns its status. The writable path is set before the app is
// built on the same folder, and the folder is deleted only once run() has returned.
int main(int argc, char** argv) {
    CLI::App cli{
        "Shows the engine's drawing: sprites, animation, text, boards, timers, render textures, touches"};
    engine::RunOptions options;
    std::string size = "1024x768";
    bool software = false;
    cli.add_flag("--headless", options.headless, "Draw offscreen at the fixed 1/60 s step");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as PNG");
    cli.add_option("--size", size, "Frame size WxH (the design stays 1024x768, letterboxed)");
    cli.add_flag("--software", software, "Use the software renderer");
    CLI11_PARSE(cli, argc, argv);

    // Both numbers must be read and be positive: "1280x720" passes, "1280" fills only the width,
    // and "0x720" fails the range test.
    if (std::sscanf(size.c_str(), "%dx%d", &options.frameWidth, &options.frameHeight) != 2 ||
        options.frameWidth <= 0 || options.frameHeight <= 0) {
        std::fprintf(stderr, "engine-demo: --size wants WIDTHxHEIGHT, e.g. 1280x720\n");
        return 2;
    }
    // The environment settles only the automatic choice; --software names a backend outright in
    // the options.
    engine::setAutoRenderBackend(GameSettings::rendererFromEnvironment());
    if (software) options.backend = engine::RenderBackend::Software;
    options.title = "Engine demo";
    // A relative path is tied to the starting directory: shot.png given in /work becomes
    // /work/shot.png. An empty path stays empty.
    if (options.screenshotPath.size() && !std::filesystem::path(options.screenshotPath).is_absolute())
        options.screenshotPath = (std::filesystem::current_path() / options.screenshotPath).string();

    // Pictures are drawn at start-up into a private temporary folder, removed at exit.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("engine-demo-" + std::to_string(::getpid()));
    // The process id in the name keeps two demos running at once out of each other's files.
    engine::FileUtils::getInstance()->setWritablePath(folder.string());
    DemoApplication app(folder.string() + "/");
    // Scripted input depends on the frame number alone; the callback's second argument is dropped.
    if (options.headless)
        app.setFrameCallback([](std::uint64_t frame, double) { DemoApplication::scriptedInput(frame); });
    const int status = app.run(options);
    // With an error_code, remove_all reports failure without throwing, so a failed clean-up leaves
    // the exit status as it was.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
