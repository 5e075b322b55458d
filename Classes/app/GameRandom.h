#pragma once

#include <cstdint>

// The game-logic generator of the battle (waves, drops, kill odds, mini games): the C library's
// lrand48 sequence, so a seed replays exactly the draws it always did, but one generator per
// singleton scope (engine/core/SingletonScope.h) instead of one per process, so that battles in
// parallel threads draw from their own.
class GameRandom {
public:
    // The calling thread's generator (its scope's, else the process one).
    static GameRandom& getInstance();

    // srand48(seed): the state becomes the low 32 bits of `seed` followed by 0x330E.
    static void seed(long seed);
    // lrand48(): the next value, from 0 to 2^31 - 1.
    static long next();
    // The 48-bit state (what seed48 would answer), read without drawing.
    static std::uint64_t state();
    // Puts back a state state() answered (its low 48 bits).
    static void setState(std::uint64_t state);

private:
    // An unseeded lrand48 starts from a zero state.
    std::uint64_t state_ = 0;
};
