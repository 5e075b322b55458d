// engine-demo: one screen that shows what the drawing engine does.
//   engine-demo                                   a window at 1024 x 768
//   engine-demo --headless --frames N --screenshot FILE.png
//   engine-demo --headless --seconds S --screenshot FILE.png

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DemoApplication.h"
#include "app/GameSettings.h"
#include "cli/ProgramCli.h"
#include "engine/core/FileUtils.h"

int main(int argc, char** argv) {
    ProgramCli program(
        "engine-demo",
        "Shows the engine's drawing: sprites, animation, text, boards, timers, render textures, touches.\n"
        "Exit status: 0 normal end, 1 runtime failure (no renderer, the screenshot cannot be written), 2 "
        "usage error.");
    CLI::App& cli = program.app();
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
    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;

    char tail = 0;
    if (std::sscanf(size.c_str(), "%dx%d%c", &options.frameWidth, &options.frameHeight, &tail) != 2 ||
        options.frameWidth <= 0 || options.frameHeight <= 0 || options.frameWidth > 16384 ||
        options.frameHeight > 16384)
        return program.usageError(std::cerr,
                                  "--size wants WIDTHxHEIGHT, e.g. 1280x720 (got \"" + size + "\")");
    if (options.headless && options.frames == 0 && options.seconds <= 0)
        return program.usageError(std::cerr,
                                  "a headless run needs --frames or --seconds, else it never ends");
    engine::setAutoRenderBackend(GameSettings::rendererFromEnvironment());
    if (software) options.backend = engine::RenderBackend::Software;
    options.title = "Engine demo";
    if (options.screenshotPath.size() && !std::filesystem::path(options.screenshotPath).is_absolute())
        options.screenshotPath = (std::filesystem::current_path() / options.screenshotPath).string();

    // Pictures are drawn at start-up into a private temporary folder (mkdtemp: mode 0700, a name
    // nobody can prepare), removed at exit.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "engine-demo-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data()))
        return program.failure(std::cerr,
                               "cannot make a temporary folder: check TMPDIR names a writable folder");
    const std::filesystem::path folder = pattern;
    engine::FileUtils::getInstance()->setWritablePath(folder.string());
    DemoApplication app(folder.string() + "/");
    if (options.headless)
        app.setFrameCallback([](std::uint64_t frame, double) { DemoApplication::scriptedInput(frame); });
    const int status = app.run(options);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
