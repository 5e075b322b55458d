#pragma once

#include <functional>

#include "engine/core/Types.h"

namespace engine {
class Node;
}
class GameScene;

// The big announcements of the waves on the battle layer: the boss warning board (the boss's
// portrait over its reward multiplier and its size label), the formation warning (the formation's
// leader and escorts) and the "a lot of zombies" banner before a queue wave. Each cleans itself up.
class WaveAnnouncer {
public:
    // Tags of the announcements on the battle layer (the state dump and tests look for them).
    static constexpr int kTagBossWarning = 80;
    static constexpr int kTagFormationWarning = 81;
    static constexpr int kTagQueueBanner = 82;

    // The board for a boss of `zombieType` with boss flag `bossFlag` (2 small, 3 big, 4 super) and
    // reward multiplier `multiplier`. Returns the board, or null when nothing can be drawn.
    static engine::Node* showBossWarning(GameScene* battle, int zombieType, int bossFlag, int multiplier);
    // The formation warning for kind 16, 17 or 18 (two, three or four escorts) led by `leaderType`
    // with escorts of `escortType`.
    static engine::Node* showFormationWarning(GameScene* battle, int warningKind, int leaderType,
                                              int escortType);
    // The queue banner: a mask fades in, the banner slides to the centre in 0.5 s, stays 1 s and
    // slides back out in 0.5 s; `done` runs when it has gone (the mask and banner are removed).
    static engine::Node* showQueueBanner(GameScene* battle, std::function<void()> done);

    // The whole-body portrait frame of a zombie type ("" when none); the train and the gold
    // zombie use half-body pictures.
    static const char* portraitFrame(int zombieType);
};
