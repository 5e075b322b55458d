#pragma once

#include <cstdint>
#include <optional>

// The seed of a reproducible run (`zombies --seed N`, tests) for the game's shared generators:
// lrand48 and the Mersenne Twister are seeded with it, and later time-based seedings of the
// Mersenne Twister take it instead of the time. (A battle seeds lrand48 itself through
// BattleHooks, which takes the same fixed seed.) Main thread only.
class GameSeed {
public:
    // Fixes the seed of every later seeding; also seeds lrand48 and the shared MTRand now.
    static void setFixedSeed(std::uint32_t seed);
    static std::optional<std::uint32_t> getFixedSeed();

    // The 48-bit state of lrand48 (read without disturbing it).
    static std::uint64_t lrand48State();
};
