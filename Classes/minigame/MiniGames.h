#pragma once

// Installs the mini games into the battle (BattleHooks): the clown's lucky wheel and the reward
// box's scale game, one open at a time.
class MiniGames {
public:
    static void install();
    static bool isOpen();
};
