#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zombie/ZombieDeadProManager.h"

// What a battle needs to be played again to the same end: the state it began from, the length of
// every frame it ran and every input that reached it, at the frame it arrived. The battle is
// deterministic for these (its draws come from lrand48 and the shared Mersenne Twister, whose
// states are part of the start), so a replay of the record through the real battle ends where the
// player's battle ended, frame for frame; a digest of the battle every kCheckpointFrames frames
// says where a replay that does not parts from it.
//
// Frame lengths are kept as they ran: the desktop automation steps at a fixed 1/60 s, a phone at
// whatever its display gave. A run of equal lengths is kept once with its count.
struct BattleRecord {
    static constexpr int kFormat = 1;
    static constexpr int kCheckpointFrames = 60;

    // The generators' states: at the battle's seeding (when it is built) and when it starts running
    // (other scenes may draw in between, during the fade).
    struct Randoms {
        std::uint64_t lrand48 = 0;
        std::vector<std::uint32_t> mt;  // MTRand::getState
    };
    struct Start {
        std::vector<std::uint8_t> save;  // the save file the battle read (PlayerDataFile::build)
        std::string defaults;            // the user-default store (UserDefault::contents)
        ZombieDeadProManager::LiveState odds;
        std::vector<int> statistics;  // GameDataCollectMangager::getCounters
        double wallSeconds = 0;       // the wall clock when the battle started
        double upTimeSeconds = 0;
        unsigned mani = 1;  // the multiplier the battle found (CurrentMani)
        // The frame in pixels: the layout of the head-up display, and so what a touch meets, follows it.
        int frameWidth = 1024;
        int frameHeight = 768;
        Randoms built;
        Randoms entered;
    };
    // `count` frames of `seconds` each.
    struct FrameRun {
        std::uint32_t count = 0;
        float seconds = 0;
    };
    enum class InputKind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        BackKey,
        // A window above the battle (settings, unlock windows) closed; it answers as it did.
        WindowClosed,
        // The player left the battle (the last input of a finished record).
        Leave,
    };
    struct Input {
        std::uint32_t frame = 0;  // frames run before it arrived
        InputKind kind = InputKind::TouchDown;
        int touchId = 0;
        float x = 0, y = 0;  // design points
    };
    // What the battle came to.
    struct Outcome {
        std::uint32_t frames = 0;
        unsigned long long spent = 0;
        unsigned long long won = 0;
        unsigned long long kills = 0;
        unsigned long long biggestCatch = 0;  // the largest payout of one caught zombie
        std::uint64_t digest = 0;             // the running digest at the end
    };

    int format = kFormat;
    std::string build;  // the game's version: a replay needs the same rules and tables
    // The account that played it (the server's user id, "0" before the first login). It seeds the
    // running digest, so a record sent as another player's battle parts from its own digests.
    std::string account;
    int sceneId = 0;
    Start start;
    std::vector<FrameRun> frames;
    std::vector<Input> inputs;
    std::vector<std::uint64_t> checkpoints;  // the running digest after every kCheckpointFrames frames
    Outcome outcome;

    std::uint32_t frameCount() const;
};
