#pragma once

// The scale game's bookkeeping, apart from its pictures: the stake, the chosen side, the card, the
// stars won, the idle count-down and the one payout of an opening.
//
// Small wins on cards 1 to 6, big on 8 to 13, 7 is a draw; a win doubles the stake, a loss clears
// it. Six wins end the game. Ending (close, six wins, the idle count-down, a loss) stops the bets;
// taking the stake answers the amount to pay exactly once per opening, however often it is asked.
class ScaleGameRules {
public:
    enum Side { kSmall = 0, kBig = 1 };
    enum Result { kNone = 0, kWin = 1, kDraw = 2, kLoss = 3 };
    static constexpr int kMaxWins = 6;
    static constexpr float kIdleSeconds = 8.0f;
    static constexpr float kCountDownSeconds = 4.0f;
    static constexpr float kCountDownAfterBet = 3.0f;

    // A new opening with `stake` coins: setGolds and begin.
    void open(unsigned stake);
    // The stake of the next opening.
    void setGolds(unsigned stake) { golds_ = stake; }
    // Starts an opening with the stake set: no stars, no result, the idle clock armed.
    void begin();

    // Judges card `card` (1..13) for `side`. Nothing after the game ended (a loss, six wins or the
    // stake taken).
    Result bet(Side side, int card);
    // The two halves of a bet, for a view that shows the card a frame after the press: the side
    // and the card are placed (the idle clock stops), then judged, once.
    void placeBet(Side side, int card);
    Result judgeBet();
    static Result judge(Side side, int card);

    // The idle clock: `dt` seconds without a bet. True once the count-down has run out (the
    // caller then takes the stake). Stops while not armed.
    bool tickIdle(float dt);
    void setIdleArmed(bool armed) { idleArmed_ = armed; }
    bool isCountDownOn() const { return countdownOn_; }
    float getCountDownLeft() const { return countdownLeft_; }
    float getIdleTime() const { return idleTime_; }

    // No more bets or idle count-down; the stake stays on the table until it is taken.
    void end();
    // Takes the stake: the coins to pay, once per opening (0 after a loss or a second call). Ends
    // the game too.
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
    bool placed_ = false;  // a card is placed and not judged yet
    int wins_ = 0;
    Result result_ = kNone;
    bool over_ = true;
    bool paid_ = true;
    bool idleArmed_ = false;
    float idleTime_ = 0.0f;
    bool countdownOn_ = false;
    float countdownLeft_ = kCountDownSeconds;
};
