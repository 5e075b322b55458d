#pragma once
// FrameClock: the delta time of each frame for a run loop.
//
// Fixed mode (headless runs, tests) hands out the same step every frame, so a run is reproducible
// frame by frame. Real-time mode measures Clock::monotonic() between frames and clamps the result
// to [0, Director::MAX_FRAME_TIME], so a pause in the process (a debugger, the app in the
// background) does not jump the game forward. The first real-time frame gets one animation interval.
//
//     FrameClock clock(FrameClock::Mode::RealTime);
//     while (!director->isEndRequested()) {
//         platform.pollInput();
//         director->mainLoop(clock.nextDelta());
//         platform.sleep(clock.secondsUntilNextFrame());
//     }

namespace engine {

class FrameClock {
public:
    enum class Mode { FixedStep, RealTime };

    explicit FrameClock(Mode mode, float fixedStep = 1.0f / 60.0f);

    Mode getMode() const { return mode_; }
    /// The delta for the frame about to run (and marks its start).
    float nextDelta();
    /// How long to wait after a frame so frames start one animation interval apart (0 in fixed
    /// mode, or when the frame took longer than the interval).
    double secondsUntilNextFrame() const;
    /// Forgets the previous frame: the next real-time delta is one animation interval again (call
    /// it when the animation restarts after a stop).
    void reset() { hasPrevious_ = false; }

private:
    Mode mode_;
    float fixedStep_;
    bool hasPrevious_ = false;
    double previousStart_ = 0.0;
};

}  // namespace engine
