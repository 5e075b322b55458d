#include "app/GameSeed.h"

#include "app/GameRandom.h"
#include "app/MTRand.h"
#include "engine/core/Clock.h"
#include "engine/core/SingletonScope.h"

namespace {
// Per singleton scope: battles in parallel threads each fix their own.
std::optional<std::uint32_t>& fixedSeedSlot() {
    static engine::ScopedSlot<std::optional<std::uint32_t>> slot;
    return slot.get();
}
}  // namespace

void GameSeed::setFixedSeed(std::uint32_t seed) {
    fixedSeedSlot() = seed;
    GameRandom::seed(static_cast<long>(seed));
    MTRand::getInstance().seed(seed);
}

std::optional<std::uint32_t> GameSeed::getFixedSeed() {
    return fixedSeedSlot();
}

void GameSeed::seedBattle() {
    const std::optional<std::uint32_t>& fixedSeed = fixedSeedSlot();
    GameRandom::seed(fixedSeed ? static_cast<long>(*fixedSeed) : static_cast<long>(engine::Clock::now()));
}

std::uint64_t GameSeed::lrand48State() {
    return GameRandom::state();
}

void GameSeed::setLrand48State(std::uint64_t state) {
    GameRandom::setState(state);
}
