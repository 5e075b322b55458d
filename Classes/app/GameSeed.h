#pragma once

#include <cstdint>
#include <optional>

// The seed of a reproducible run (`zombies --seed N`, tests) for the game's shared generators:
// lrand48 and the Mersenne Twister are seeded with it, and later time-based seedings take it
// instead of the time (the battle's seeding of lrand48 included). Main thread only.
class GameSeed {
public:
    // Fixes the seed of every later seeding; also seeds lrand48 and the shared MTRand now.
    static void setFixedSeed(std::uint32_t seed);
    static std::optional<std::uint32_t> getFixedSeed();

    // The battle's seeding of the game-logic generator (lrand48): the wall-clock time, or the fixed
    // seed of a reproducible run. Call it where a battle is built.
    static void seedBattle();

    // The 48-bit state of lrand48 (read without disturbing it).
    static std::uint64_t lrand48State();
};
