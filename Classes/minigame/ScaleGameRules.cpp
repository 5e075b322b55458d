/*
 * Keeps one opening as plain values: open resets them, bet moves the stake and may end the game,
 * and take ends it and answers the stake. Card and elapsed time come from the caller, who must arm
 * the idle clock again after each bet that leaves the game running.
 */
#include "minigame/ScaleGameRules.h"

#include <limits>

void ScaleGameRules::open(unsigned stake) {
    golds_ = stake;
    lostGolds_ = 0;
    pockerNum_ = 0;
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
    if (over_) return kNone;
    stakes_ = side;
    pockerNum_ = card;
    idleArmed_ = false;
    idleTime_ = 0.0f;
    // A bet that interrupts the count-down shortens the next one from 4 s to 3 s.
    if (countdownOn_) {
        countdownOn_ = false;
        countdownLeft_ = kCountDownAfterBet;
    }
    result_ = judge(side, card);
    if (result_ == kWin) {
        // Above half the range the stake stops at the maximum instead of wrapping round to a small
        // number.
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

unsigned ScaleGameRules::take() {
    over_ = true;
    idleArmed_ = false;
    countdownOn_ = false;
    if (paid_) return 0;
    paid_ = true;
    return golds_;
}
