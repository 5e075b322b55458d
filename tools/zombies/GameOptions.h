#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// The command line of the desktop game `zombies`, parsed. Every option is described by --help
// (and in the README); the exit statuses are the constants below.
struct GameOptions {
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;  // a runtime failure (package unreadable, no renderer ...)
    static constexpr int kExitUsage = 2;    // the command line was wrong
    static constexpr int kExitScript = 3;   // a script step failed (line number on standard error)

    bool headless = false;
    int frameWidth = 1024;
    int frameHeight = 768;
    std::uint64_t frames = 0;  // 0: no limit
    double seconds = 0.0;      // 0: no limit
    std::string scriptPath;    // "-" reads standard input
    std::string dumpPath;
    std::string screenshotPath;
    std::optional<std::uint32_t> seed;
    std::int64_t timeOffset = 0;  // seconds added to the wall clock
    std::string server;           // empty: the settings' lookup
    bool offline = false;
    std::string dataDir;  // empty: the engine's default writable folder
    std::string recordPath;
    bool gallery = false;
    bool software = false;        // the software renderer (slow; for machines without EGL)
    std::string logLevel;         // empty: the settings' level (GameSettings::logLevel)
    bool drawEveryFrame = false;  // headless: draw frames that no screenshot reads too
};

// Parses argv into `options`. Answers -1 when the game should run, else the exit status to end
// with at once (0 after --help, kExitUsage after an error, both already printed to `out` / `err`).
int parseGameOptions(int argc, const char* const* argv, GameOptions& options, std::ostream& out,
                     std::ostream& err);
