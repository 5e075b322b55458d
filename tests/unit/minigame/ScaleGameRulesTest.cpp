// The scale game's bets, stake, stars, idle count-down and single payout.
#include <gtest/gtest.h>

#include "minigame/ScaleGameRules.h"

namespace {

using R = ScaleGameRules;

// A win doubles the stake, a draw keeps it and a loss takes it all: 100, 200, 400, 400, 0. The
// lost amount is the stake at that moment, 400, not the opening 100.
TEST(ScaleGameRules, WinWinDrawLoss) {
    R rules;
    rules.open(100);
    EXPECT_EQ(rules.bet(R::kBig, 9), R::kWin);
    EXPECT_EQ(rules.getGolds(), 200u);
    EXPECT_EQ(rules.bet(R::kSmall, 3), R::kWin);
    EXPECT_EQ(rules.getGolds(), 400u);
    EXPECT_EQ(rules.bet(R::kBig, 7), R::kDraw);
    EXPECT_EQ(rules.getGolds(), 400u);
    EXPECT_EQ(rules.bet(R::kBig, 2), R::kLoss);
    EXPECT_EQ(rules.getGolds(), 0u);
    EXPECT_EQ(rules.getLostGolds(), 400u);
    EXPECT_TRUE(rules.isOver());
    EXPECT_EQ(rules.bet(R::kSmall, 2), R::kNone) << "no bet after a loss";
    EXPECT_EQ(rules.take(), 0u);
    EXPECT_EQ(rules.getWins(), 2);
}

// Seven is a draw for both sides. Every other card wins for one side and loses for the other.
TEST(ScaleGameRules, JudgesEveryCard) {
    for (int card = 1; card <= 13; ++card) {
        const R::Result small = card <= 6 ? R::kWin : card == 7 ? R::kDraw : R::kLoss;
        const R::Result big = card >= 8 ? R::kWin : card == 7 ? R::kDraw : R::kLoss;
        EXPECT_EQ(R::judge(R::kSmall, card), small) << card;
        EXPECT_EQ(R::judge(R::kBig, card), big) << card;
    }
}

// Six doublings give 10 * 64 = 640. The sixth win ends the game but keeps the stake, which take
// then pays once.
TEST(ScaleGameRules, SixWinsEndTheGameWith640From10) {
    R rules;
    rules.open(10);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rules.bet(R::kBig, 12), R::kWin);
    EXPECT_TRUE(rules.isOver());
    EXPECT_EQ(rules.bet(R::kBig, 12), R::kNone) << "a seventh bet";
    EXPECT_EQ(rules.take(), 640u);
    EXPECT_EQ(rules.take(), 0u);
}

TEST(ScaleGameRules, IdleCountDownTakesTheStakeOnce) {
    R rules;
    rules.open(250);
    const float step = 1.0f / 60.0f;
    float t = 0;
    bool fired = false;
    bool countDownSeen = false;
    // The 20 second limit ends the loop if the clock never fires, so a failure shows up at the
    // assertion instead of hanging.
    while (!fired && t < 20.0f) {
        fired = rules.tickIdle(step);
        // Remembers that the count-down was on at some step, whatever its state is when the clock
        // fires.
        countDownSeen = countDownSeen || rules.isCountDownOn();
        t += step;
    }
    ASSERT_TRUE(fired);
    EXPECT_TRUE(countDownSeen);
    EXPECT_NEAR(t, R::kIdleSeconds + R::kCountDownSeconds, 0.1f);
    // tickIdle only reports that time is up. The stake is still there for the caller to take.
    EXPECT_EQ(rules.take(), 250u);
    EXPECT_FALSE(rules.tickIdle(20.0f));
}

TEST(ScaleGameRules, ABetStopsTheIdleClock) {
    R rules;
    rules.open(10);
    // 600 steps of 1/60 second are 10 seconds, long enough for the count-down to be showing but
    // not to run out.
    for (int i = 0; i < 600; ++i) rules.tickIdle(1.0f / 60.0f);
    EXPECT_TRUE(rules.isCountDownOn());
    // Seven is a draw, so the clock stops because of the bet and not because the game is over.
    rules.bet(R::kBig, 7);
    EXPECT_FALSE(rules.isCountDownOn());
    EXPECT_FALSE(rules.tickIdle(10.0f)) << "not armed while the card is judged";
}

// A view judges its card a frame after the press: the placed card is judged once, and nothing is
// placed or judged once the game has ended.
TEST(ScaleGameRules, APlacedCardIsJudgedOnce) {
    R rules;
    rules.open(50);
    EXPECT_EQ(rules.judgeBet(), R::kNone) << "judged with no card placed";
    rules.placeBet(R::kSmall, 4);
    EXPECT_EQ(rules.getGolds(), 50u) << "judged when placed";
    EXPECT_EQ(rules.judgeBet(), R::kWin);
    EXPECT_EQ(rules.judgeBet(), R::kNone) << "the same card judged twice";
    EXPECT_EQ(rules.getGolds(), 100u);
    rules.end();
    rules.placeBet(R::kSmall, 4);
    EXPECT_EQ(rules.judgeBet(), R::kNone) << "a bet after the end";
    EXPECT_EQ(rules.take(), 100u) << "the stake stays on the table after the end until it is taken";
    EXPECT_TRUE(rules.isPaid());
}

TEST(ScaleGameRules, ZeroStakeAndCloseRightAway) {
    R zero;
    zero.open(0);
    // Betting works with nothing at stake: the win counts, and twice 0 is still 0.
    EXPECT_EQ(zero.bet(R::kBig, 10), R::kWin);
    EXPECT_EQ(zero.getGolds(), 0u);
    EXPECT_EQ(zero.take(), 0u);

    R rules;
    rules.open(300);
    EXPECT_EQ(rules.take(), 300u);
    EXPECT_EQ(rules.take(), 0u);
    EXPECT_TRUE(rules.tickIdle(100.0f) == false);
    // Opening again clears the paid state left by the take above.
    rules.open(40);
    EXPECT_EQ(rules.take(), 40u) << "a new opening pays its own stake";
}

}  // namespace
