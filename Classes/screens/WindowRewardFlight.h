#pragma once

namespace engine {
class Node;
}

// Coins and crystals that a side window's reward sends flying from the window to the main menu's
// counters (coin display and crystal display).
class WindowRewardFlight {
public:
    static constexpr int kZOrder = 200;
    // Pieces of one flight at the most: a big reward must not make thousands of sprites.
    static constexpr int kMostPieces = 20;

    struct Amounts {
        unsigned money = 0;
        unsigned diamonds = 0;
    };

    // Starts the flights of `amounts` from 10 points left of `window`'s centre: money / coinShare
    // coin pieces and diamonds / crystalShare crystal pieces. With `credit` the amounts go into the
    // wallet when the flights land; each flight then has at least one piece, and without a main menu
    // to fly to they are credited at once, so nothing paid is lost. Without `credit` (already in
    // the wallet) a flight of less than one piece is left out.
    static void start(engine::Node* window, Amounts amounts, int coinShare, int crystalShare, bool credit);
    // How many pieces a flight of `amount` has.
    static int pieces(unsigned amount, int share, bool credit);
};
