#pragma once

#include <functional>

namespace engine {
class Node;
}

// One server request at a time for a window: a second tap while one is on its way does nothing,
// without network nothing is sent and the window says so, and a request that gets no answer within
// the wait frees the window again with the no-network notice. The timer runs on the window, so it
// ends with it; the guard must live as long as its window (a member of it).
class ServerRequestGuard {
public:
    static constexpr float kReplySeconds = 12.0f;
    // "No network connection. Please try again later."
    static constexpr int kNoNetworkString = 171;

    // `owner` shows the notices and runs the timer (tagged `timerTag`); `module` names it in the log.
    ServerRequestGuard(engine::Node* owner, int timerTag, const char* module);

    // Starts waiting for request `what` (a window's own number, not 0): false, with the no-network
    // notice, when the network is off; false, silently, while another request is on its way.
    bool start(int what = 1);
    // An answer to request `what` arrived: true when it was awaited (the wait then ends).
    bool finish(int what = 1);
    bool isWaiting() const { return waiting_ != 0; }
    int waitingFor() const { return waiting_; }
    // Called after the no-network notice when a request timed out (e.g. to mend the window).
    void setTimedOut(std::function<void(int what)> timedOut) { timedOut_ = std::move(timedOut); }

private:
    void timeOut();

    engine::Node* owner_;
    int timerTag_;
    const char* module_;
    int waiting_ = 0;
    std::function<void(int)> timedOut_;
};
