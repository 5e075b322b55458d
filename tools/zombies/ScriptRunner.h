#pragma once

#include <cstdint>
#include <string>

#include "zombies/Script.h"

namespace engine {
class Application;
}

// Plays a script's steps against the running game, in file order, each when its frame is due.
// It is called before every frame (before that frame's input is handled), so a step due at frame f
// acts as a person's input in frame f would. Touches go through the application's input router in
// design points, exactly where a person's touches go.
class ScriptRunner {
public:
    ScriptRunner(Script script, engine::Application& app);

    // Runs the steps that are due; `frame` frames and `time` game seconds have passed.
    void onFrame(std::uint64_t frame, double time);

    // Every step ran (a quit step counts as the end).
    bool isFinished() const { return (next_ >= script_.steps.size() || quit_) && !liftPending_; }
    bool hasFailed() const { return !failure_.empty(); }
    // "line N: why" of the step that failed.
    const std::string& getFailure() const { return failure_; }

    // Ends the run once the frame about to be played has been played.
    static void endAfterThisFrame();

private:
    // False when the step has to wait (an "until" not met yet); sets failure_ when it failed.
    bool run(const ScriptStep& step, std::uint64_t frame, double time);
    bool touch(const ScriptStep& step);
    void fail(const ScriptStep& step, const std::string& why);

    Script script_;
    engine::Application& app_;
    std::size_t next_ = 0;
    // A tap lifts its finger one frame after it went down, as a finger does (controls react to a
    // press and a release in different frames); later steps wait for that frame.
    bool liftPending_ = false;
    int liftFinger_ = 0;
    float liftX_ = 0, liftY_ = 0;
    double waitingSince_ = -1.0;      // game time an "until" step began to wait
    std::uint64_t lastRanFrame_ = 0;  // the frame the last step ran in: where a "wait" counts from
    bool quit_ = false;
    std::string failure_;
};
