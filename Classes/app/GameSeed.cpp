/*
 * Keeps one optional seed that takes precedence over the clock, and reads lrand48's state by
 * swapping it out and back.
 */
#include "app/GameSeed.h"

#include <stdlib.h>

#include "app/MTRand.h"
#include "engine/core/Clock.h"

namespace {
std::optional<std::uint32_t> fixedSeed;
}

void GameSeed::setFixedSeed(std::uint32_t seed) {
    fixedSeed = seed;
    ::srand48(static_cast<long>(seed));
    // A first getInstance() call seeds itself from fixedSeed plus a counter; this restarts it from
    // exactly seed.
    MTRand::getInstance().seed(seed);
}

std::optional<std::uint32_t> GameSeed::getFixedSeed() {
    return fixedSeed;
}

void GameSeed::seedBattle() {
    ::srand48(fixedSeed ? static_cast<long>(*fixedSeed) : static_cast<long>(engine::Clock::now()));
}

std::uint64_t GameSeed::lrand48State() {
    // seed48 answers the old state and installs the new one: put the same state straight back.
    unsigned short probe[3] = {0, 0, 0};
    unsigned short* old = ::seed48(probe);
    // seed48 returns its own internal buffer, which the next call overwrites, so copy first.
    unsigned short state[3] = {old[0], old[1], old[2]};
    ::seed48(state);
    return static_cast<std::uint64_t>(state[0]) | static_cast<std::uint64_t>(state[1]) << 16 |
           static_cast<std::uint64_t>(state[2]) << 32;
}
