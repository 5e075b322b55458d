/*
 * Turns input events into script lines, all through writeStep, which stamps them with the frame
 * last given to setFrame. That call must therefore come before the inputs of its frame. Before a
 * successful open and after finish, recording calls do nothing.
 */
#include "zombies/InputRecorder.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {
using Kind = engine::InputRouter::Input::Kind;
using Phase = engine::InputRouter::Phase;
}  // namespace

// Empties an existing file. Only the start fields that are set are written.
bool InputRecorder::open(const std::string& path, const ScriptStart& start) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    nlohmann::json head = nlohmann::json::object();
    if (start.seed) head["seed"] = *start.seed;
    if (start.clock) head["clock"] = *start.clock;
    if (start.upTime) head["uptime"] = *start.upTime;
    if (start.offline) head["offline"] = *start.offline;
    if (start.size) head["size"] = *start.size;
    out_ << nlohmann::json{{"start", head}}.dump() << "\n";
    // Flushing before the test lets a failed write of the first line show in the answer.
    out_.flush();
    return static_cast<bool>(out_);
}

// `body` is JSON members without braces. Frame 100 is written as 1.666667, which dueFrame turns
// back into 100.
void InputRecorder::writeStep(const std::string& body) {
    if (!out_.is_open()) return;
    // Six decimals keep f / 60 on frame f when the script is read back (ScriptStep::dueFrame).
    char at[48];
    std::snprintf(at, sizeof at, "{\"at\": %.6f, ", static_cast<double>(frame_) / 60.0);
    out_ << at << body << "}\n";
    out_.flush();
}

void InputRecorder::record(const engine::InputRouter::Input& input) {
    switch (input.kind) {
        case Kind::Touch: {
            if (input.phase == Phase::Cancelled) return;
            const char* name = input.phase == Phase::Began   ? "down"
                               : input.phase == Phase::Moved ? "move"
                                                             : "up";
            nlohmann::json point = {input.location.x, input.location.y};
            std::string body = std::string("\"") + name + "\": " + point.dump();
            // Finger 0 is the reader's default and is left out.
            if (input.touchId != 0) body += ", \"finger\": " + std::to_string(input.touchId);
            writeStep(body);
            return;
        }
        case Kind::BackKey:
            writeStep("\"key\": \"back\"");
            return;
        case Kind::MenuKey:
            writeStep("\"key\": \"menu\"");
            return;
        case Kind::Backspace:
            writeStep("\"key\": \"backspace\"");
            return;
        case Kind::Text:
            // Dumping through JSON escapes quotes and line breaks, so the step stays on one line.
            writeStep("\"text\": " + nlohmann::json(input.text).dump());
            return;
    }
}

void InputRecorder::recordApp(bool background) {
    writeStep(background ? "\"app\": \"background\"" : "\"app\": \"foreground\"");
}

void InputRecorder::finish(std::uint64_t framesRun) {
    // After 600 frames the quit is due at frame 599; the test for zero keeps the unsigned
    // subtraction from wrapping.
    if (!out_.is_open()) return;
    // "quit" ends the replay after the frame it is due at: the last frame the session ran.
    frame_ = framesRun > 0 ? framesRun - 1 : 0;
    writeStep("\"quit\": true");
    out_.close();
}
