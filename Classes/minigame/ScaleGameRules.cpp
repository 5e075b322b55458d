#include "minigame/ScaleGameRules.h"

#include <limits>

void ScaleGameRules::open(unsigned stake) {
    setGolds(stake);
    begin();
}

void ScaleGameRules::begin() {
    lostGolds_ = 0;
    pockerNum_ = 0;
    placed_ = false;
    wins_ = 0;
    result_ = kNone;
    over_ = false;
    paid_ = false;
    idleArmed_ = true;
    idleTime_ = 0.0f;
    countdownOn_ = false;
    countdownLeft_ = kCountDownSeconds;
}

ScaleGameRules::Result ScaleGameRules::judge(Side side, int card) {
    if (card == 7) return kDraw;
    const bool small = card >= 1 && card <= 6;
    const bool big = card >= 8 && card <= 13;
    return (side == kSmall && small) || (side == kBig && big) ? kWin : kLoss;
}

ScaleGameRules::Result ScaleGameRules::bet(Side side, int card) {
    placeBet(side, card);
    return judgeBet();
}

void ScaleGameRules::placeBet(Side side, int card) {
    if (over_) return;
    stakes_ = side;
    pockerNum_ = card;
    placed_ = true;
    idleArmed_ = false;
    idleTime_ = 0.0f;
    if (countdownOn_) {
        countdownOn_ = false;
        countdownLeft_ = kCountDownAfterBet;
    }
}

ScaleGameRules::Result ScaleGameRules::judgeBet() {
    if (over_ || !placed_) return kNone;
    placed_ = false;
    result_ = judge(stakes_, pockerNum_);
    if (result_ == kWin) {
        golds_ = golds_ > std::numeric_limits<unsigned>::max() / 2 ? std::numeric_limits<unsigned>::max()
                                                                   : golds_ * 2;
        ++wins_;
        if (wins_ >= kMaxWins) over_ = true;
    } else if (result_ == kLoss) {
        lostGolds_ = golds_;
        golds_ = 0;
        over_ = true;
    }
    return result_;
}

bool ScaleGameRules::tickIdle(float dt) {
    if (!idleArmed_ || over_) return false;
    idleTime_ += dt;
    if (idleTime_ < kIdleSeconds) return false;
    countdownOn_ = true;
    // Starts only after 8 idle seconds, so the first expiry comes about 12 s after arming.
    countdownLeft_ -= dt;
    if (countdownLeft_ >= 0.0f) return false;
    countdownOn_ = false;
    idleTime_ = 0.0f;
    countdownLeft_ = kCountDownSeconds;
    idleArmed_ = false;
    return true;
}

void ScaleGameRules::end() {
    over_ = true;
    idleArmed_ = false;
    countdownOn_ = false;
}

unsigned ScaleGameRules::take() {
    end();
    if (paid_) return 0;
    paid_ = true;
    return golds_;
}
