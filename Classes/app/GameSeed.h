#pragma once

#include <cstdint>
#include <optional>

// The seeds of the game's random draws. The battle seeds the game-logic generator (lrand48) with
// the time when it is built; a reproducible run (`zombies --seed N`, tests) fixes a seed instead,
// applied right after the battle's own seeding, so the same seed and input give the same battle.
// Main thread only.
class GameSeed {
public:
    // Fixes the seed of every later seeding; also seeds lrand48 and the shared MTRand now.
    static void setFixedSeed(std::uint32_t seed);
    static std::optional<std::uint32_t> getFixedSeed();

    // The battle's seeding: srand48 with the wall-clock time, then the fixed seed when one is set.
    // Call it where a battle is built.
    static void seedBattle();

    // The 48-bit state of lrand48 (read without disturbing it).
    static std::uint64_t lrand48State();
};
