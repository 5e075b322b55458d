/*
 * Binds each option to CLI11, which writes most values straight into the caller's GameOptions as
 * it parses. Size and seed pass through locals first: one has to be split into two numbers, the
 * other must tell "not given" from zero. Rules that span several options are checked after the
 * parse, and the first problem ends the call with a message. An answer other than -1 can therefore
 * leave the struct partly filled.
 */
#include "zombies/GameOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ostream>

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
    CLI::App cli{
        "zombies: the arcade shooting game. Opens a 1024 x 768 window, or runs headless at the fixed "
        "1/60 s step for scripted checks.\n"
        "Exit status: 0 normal end, 1 runtime failure, 2 usage error, 3 a script step failed (its "
        "line number and why on standard error)."};
    cli.set_version_flag("--version", "zombies 0.1.0");
    // Without --size this text goes through parseSize like a typed one, so it must stay well
    // formed.
    std::string size = "1024x768";
    std::uint32_t seed = 0;
    cli.add_flag("--headless", options.headless, "No window: draw offscreen at the fixed 1/60 s step");
    cli.add_option("--size", size, "Frame size WxH; the 1024 x 768 design is letterboxed into it")
        ->option_text("WxH (1024x768)");
    // PositiveNumber refuses a typed 0, which keeps 0 free to mean that no limit was given.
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

    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
    // come first; otherwise --help would end as a usage error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        out << cli.help();
        return GameOptions::kExitOk;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return GameOptions::kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "zombies: " << e.what() << " (see --help)\n";
        return GameOptions::kExitUsage;
    }
    if (!parseSize(size, options.frameWidth, options.frameHeight)) {
        err << "zombies: --size wants WIDTHxHEIGHT, e.g. 1280x720 (got \"" << size << "\")\n";
        return GameOptions::kExitUsage;
    }
    // The option tests true when it was on the command line, so --seed 0 sets a seed of 0 while no
    // --seed leaves the optional empty.
    if (*seedOption) options.seed = seed;
    if (options.headless && options.scriptPath.empty() && options.frames == 0 && options.seconds <= 0) {
        err << "zombies: a headless run needs --script, --frames or --seconds, else it never ends\n";
        return GameOptions::kExitUsage;
    }
    if (options.offline && !options.server.empty()) {
        err << "zombies: give --server or --offline, not both\n";
        return GameOptions::kExitUsage;
    }
    // Both limit the same game time: at 1/60 s a step, 600 frames and 10 seconds are the same
    // length.
    if (options.frames > 0 && options.seconds > 0) {
        err << "zombies: give --frames or --seconds, not both\n";
        return GameOptions::kExitUsage;
    }
    return -1;
}
