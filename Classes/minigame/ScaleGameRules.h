#pragma once

// The scale game's bookkeeping, apart from its pictures: the stake, the chosen side, the card, the
// stars won, the idle count-down and the one payout of an opening.
//
// Small wins on cards 1 to 6, big on 8 to 13, 7 is a draw; a win doubles the stake, a loss clears
// it. Six wins end the game. Taking the stake (close, six wins, the idle count-down) answers the
// amount to pay exactly once per opening.
class ScaleGameRules {
public:
    enum Side { kSmall = 0, kBig = 1 };
    enum Result { kNone = 0, kWin = 1, kDraw = 2, kLoss = 3 };
    static constexpr int kMaxWins = 6;
    static constexpr float kIdleSeconds = 8.0f;
    static constexpr float kCountDownSeconds = 4.0f;
    static constexpr float kCountDownAfterBet = 3.0f;

    // A new opening with `stake` coins.
    void open(unsigned stake);

    // Judges card `card` (1..13) for `side`. Nothing after the game ended (a loss, six wins or the
    // stake taken).
    Result bet(Side side, int card);
    static Result judge(Side side, int card);

    // The idle clock: `dt` seconds without a bet. True once the count-down has run out (the
    // caller then takes the stake). Stops while not armed.
    bool tickIdle(float dt);
    void setIdleArmed(bool armed) { idleArmed_ = armed; }
    bool isCountDownOn() const { return countdownOn_; }
    float getCountDownLeft() const { return countdownLeft_; }
    float getIdleTime() const { return idleTime_; }

    // Takes the stake: the coins to pay, once per opening (0 after a loss or a second call).
    unsigned take();

    bool isOver() const { return over_; }
    bool isPaid() const { return paid_; }
    unsigned getGolds() const { return golds_; }
    unsigned getLostGolds() const { return lostGolds_; }
    Side getStakes() const { return stakes_; }
    int getPockerNum() const { return pockerNum_; }
    int getWins() const { return wins_; }
    Result getResult() const { return result_; }

private:
    unsigned golds_ = 0;
    unsigned lostGolds_ = 0;
    Side stakes_ = kBig;
    int pockerNum_ = 0;
    int wins_ = 0;
    Result result_ = kNone;
    bool over_ = true;
    bool paid_ = true;
    bool idleArmed_ = false;
    float idleTime_ = 0.0f;
    bool countdownOn_ = false;
    float countdownLeft_ = kCountDownSeconds;
};
