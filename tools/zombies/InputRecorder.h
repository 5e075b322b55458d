#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/platform/InputRouter.h"
#include "zombies/Script.h"

// Writes a session's input as a script that `zombies --script` replays: a first line with how the
// run started (seed, wall clock, up-time, network, frame size), then one step per input at the
// frame it reached the game: touches ("down", "move", "up", with "finger" for a second finger),
// keys, typed text, going to the background and back, and a last "quit" at the final frame.
// Touches cancelled by going to the background are not written: the replayed "background" step
// cancels them the same way. Every line is flushed, so a session that crashes keeps its input.
class InputRecorder {
public:
    bool open(const std::string& path, const ScriptStart& start);
    bool isOpen() const { return out_.is_open(); }

    // The frame whose input arrives now (the frame about to run).
    void setFrame(std::uint64_t frame) { frame_ = frame; }
    void record(const engine::InputRouter::Input& input);
    void recordApp(bool background);
    // The run ended after `framesRun` frames.
    void finish(std::uint64_t framesRun);

private:
    void writeStep(const std::string& body);

    std::ofstream out_;
    std::uint64_t frame_ = 0;
};
