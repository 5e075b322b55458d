#include "zombies/GameOptions.h"

#include <cstdio>
#include <ostream>

#include "app/GameSettings.h"
#include "cli/ProgramCli.h"

namespace {

// The trailing %c catches text after the height: "1280x720" fills two fields and passes,
// "1280x720p" fills three and is refused, "1280" fills one and is refused. Width and height may
// already be overwritten when the answer is false.
bool parseSize(const std::string& text, int& width, int& height) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0 &&
           width <= 16384 && height <= 16384;
}

}  // namespace

int parseGameOptions(int argc, const char* const* argv, GameOptions& options, std::ostream& out,
                     std::ostream& err) {
    ProgramCli program("zombies",
                       "The arcade shooting game. Opens a 1024 x 768 window, or runs headless at the fixed "
                       "1/60 s step for scripted checks.\n"
                       "Exit status: 0 normal end, 1 runtime failure, 2 usage error, 3 a script step failed "
                       "(its line number and why on standard error).");
    CLI::App& cli = program.app();
    std::string size = "1024x768";
    std::uint32_t seed = 0;
    cli.add_flag("--headless", options.headless,
                 "No window: play at the fixed 1/60 s step, drawing offscreen only what a screenshot reads");
    cli.add_flag("--draw-every-frame", options.drawEveryFrame,
                 "Headless, draw every frame all the same (the game plays the same either way)");
    cli.add_option("--size", size, "Frame size WxH; the 1024 x 768 design is letterboxed into it")
        ->option_text("WxH (1024x768)");
    cli.add_option("--frames", options.frames, "Stop after N frames of game time")
        ->check(CLI::PositiveNumber)
        ->option_text("N");
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
        ->check(CLI::PositiveNumber)
        ->option_text("S");
    cli.add_option("--script", options.scriptPath,
                   "Play the steps of FILE (one JSON object per line; - reads standard input)")
        ->option_text("FILE");
    cli.add_option("--dump", options.dumpPath, "Write the game state as JSON to FILE at exit")
        ->option_text("FILE");
    cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as PNG to FILE")
        ->option_text("FILE");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed every random draw of the game (a reproducible run)")
            ->option_text("N");
    cli.add_option("--time-offset", options.timeOffset,
                   "Shift the wall clock by S seconds (day changes, timed unlocks, expiries)")
        ->option_text("S");
    cli.add_option("--server", options.server, "The game server's base address")->option_text("URL");
    cli.add_flag("--offline", options.offline, "No network at all");
    cli.add_option("--data-dir", options.dataDir,
                   "The writable folder (save file, user defaults, downloads, analytics log); "
                   "default $XDG_DATA_HOME/zombies")
        ->option_text("DIR");
    cli.add_option("--record", options.recordPath,
                   "Write the session's input with its seed and game times as a script to FILE; "
                   "--script replays it to the same state")
        ->option_text("FILE");
    cli.add_flag("--gallery", options.gallery,
                 "The UI gallery: one of every window, box, tab strip and table");
    cli.add_flag("--software", options.software, "Draw with the software renderer");
    cli.add_option("--log-level", options.logLevel,
                   std::string("Show log lines of this level and above: ") + GameSettings::kLogLevelNames +
                       " (default: $" + GameSettings::kLogLevelVariable + ", else info)")
        ->check(CLI::IsMember(GameSettings::logLevelNames()))
        ->option_text("LEVEL");

    if (const int status = program.parse(argc, argv, out, err); status != ProgramCli::kRun) return status;
    if (!parseSize(size, options.frameWidth, options.frameHeight)) {
        return program.usageError(err, "--size wants WIDTHxHEIGHT, e.g. 1280x720 (got \"" + size + "\")");
    }
    if (*seedOption) options.seed = seed;
    if (options.headless && options.scriptPath.empty() && options.frames == 0 && options.seconds <= 0) {
        return program.usageError(err,
                                  "a headless run needs --script, --frames or --seconds, else it never ends");
    }
    if (options.offline && !options.server.empty()) {
        return program.usageError(err, "give --server or --offline, not both");
    }
    if (options.frames > 0 && options.seconds > 0) {
        return program.usageError(err, "give --frames or --seconds, not both");
    }
    return -1;
}
