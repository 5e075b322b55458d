#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A script of the desktop game: steps on a timeline, one JSON object per line (docs/automation.md).
// Blank lines and lines starting with '#' are skipped. Steps run in file order; each waits for its
// time `at` (game seconds from the start, default 0), a "wait" step for its seconds after the step
// before it.
struct ScriptStep {
    enum class Kind {
        Tap,   // down and up at a point, or at the centre of a named button
        Down,  // the touch phases one by one (drags)
        Move,
        Up,
        Key,         // "back", "menu", "backspace"
        Text,        // typed text for the text field that listens
        App,         // "background" / "foreground"
        Screenshot,  // PNG of the last frame drawn
        Dump,        // the state as JSON
        Until,       // wait until a dump field has a value
        MiniGame,    // opens a mini game on the battle as its trigger would ("wheel", "scale")
        Waves,       // sets a wave clock 10.5 s before its arrival ("boss", "formation3" ...)
        Statistics,  // shows the battle's statistics window, which players never reach
        Wait,        // holds the next step back for game seconds counted from the step before
        Quit,
    };

    int line = 0;
    Kind kind = Kind::Tap;
    double at = 0.0;
    // Wait: the game seconds it holds the script, from the frame the step before it ran.
    double wait = 0.0;
    // Tap/Down/Move/Up: a point in design points, or a button name (Tap only).
    float x = 0.0f;
    float y = 0.0f;
    std::string button;
    // Tap on a button: where along its width (0 left edge, 1 right edge; a slider's value); below 0
    // the centre.
    float along = -1.0f;
    int finger = 0;
    // Key, Text, App: the value; Screenshot, Dump: the file; Until: the dotted path.
    std::string value;
    // Until: the value waited for, and the game seconds after which the step fails.
    nlohmann::json expected;
    double timeout = 10.0;
    // MiniGame: the scale game's stake, and the cards it deals first (then the seeded draw).
    unsigned stake = 0;
    std::vector<int> cards;

    // The frame at which the step is due: the first frame at or after `at` (60 frames a second).
    std::uint64_t dueFrame() const;
    // Whole frames in `seconds` of game time, rounded up (0 to kMaxSeconds).
    static std::uint64_t framesIn(double seconds);

    // The longest time a script may name (a year of game time): far beyond any run, and a frame count
    // that stays exact.
    static constexpr double kMaxSeconds = 365.0 * 24 * 3600;
};

// The optional first line {"start": {...}}: how the run was set up when it was recorded, so a
// replay starts the same way. Options given on the command line win.
struct ScriptStart {
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> clock;  // wall-clock seconds at the start
    std::optional<double> upTime;       // the host's up-time at the start, seconds
    std::optional<bool> offline;
    std::optional<std::string> size;  // "WxH"
};

struct Script {
    ScriptStart start;
    std::vector<ScriptStep> steps;

    // Parses the text; false with `error` set to "line N: why" on the first bad line.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses a file ("-" reads standard input).
    bool load(const std::string& path, std::string& error);

    // The step name of a kind as scripts write it ("tap", "until" ...).
    static const char* kindName(ScriptStep::Kind kind);
};
