#pragma once

#include <cstdint>
#include <optional>

// The seed of a reproducible run (`zombies --seed N`, tests) for the game's shared generators:
// the game-logic generator (GameRandom, lrand48's sequence) and the Mersenne Twister are seeded
// with it, and later time-based seedings take it instead of the time (the battle's seeding
// included). One per singleton scope, like the generators.
class GameSeed {
public:
    // Fixes the seed of every later seeding; also seeds GameRandom and the shared MTRand now.
    static void setFixedSeed(std::uint32_t seed);
    static std::optional<std::uint32_t> getFixedSeed();

    // The battle's seeding of the game-logic generator (GameRandom): the wall-clock time, or the fixed
    // seed of a reproducible run. Call it where a battle is built.
    static void seedBattle();

    // The 48-bit state of the game-logic generator, as lrand48 keeps it (read without drawing).
    static std::uint64_t lrand48State();
    // Installs a 48-bit state lrand48State answered (a recorded battle replayed from where it began).
    static void setLrand48State(std::uint64_t state);
};
