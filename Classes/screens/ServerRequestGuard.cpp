#include "screens/ServerRequestGuard.h"

#include "app/LoginGates.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "screens/ScreenKit.h"

ServerRequestGuard::ServerRequestGuard(engine::Node* owner, int timerTag, const char* module)
    : owner_(owner), timerTag_(timerTag), module_(module) {}

bool ServerRequestGuard::start(int what) {
    if (waiting_ != 0 || what == 0) return false;
    if (!LoginGates::get().netUsable) {
        ScreenKit::notice(owner_, ScreenKit::text(kNoNetworkString));
        return false;
    }
    waiting_ = what;
    owner_->stopActionByTag(timerTag_);
    engine::Action* timer = engine::Sequence::create(engine::DelayTime::create(kReplySeconds),
                                                     engine::CallFunc::create([this] { timeOut(); }));
    timer->setTag(timerTag_);
    owner_->runAction(timer);
    return true;
}

bool ServerRequestGuard::finish(int what) {
    // A late answer finds 0 and an answer to another request finds a different number; both leave
    // a running timer alone.
    if (waiting_ == 0 || waiting_ != what) return false;
    waiting_ = 0;
    owner_->stopActionByTag(timerTag_);
    return true;
}

void ServerRequestGuard::timeOut() {
    if (waiting_ == 0) return;
    // The number is copied and waiting_ cleared before the callback, so that the callback can call
    // start again.
    const int what = waiting_;
    waiting_ = 0;
    engine::log(engine::LogLevel::Warn, module_,
                "the server did not answer within %.0f s; the window takes taps again", kReplySeconds);
    ScreenKit::notice(owner_, ScreenKit::text(kNoNetworkString));
    if (timedOut_) timedOut_(what);
}
