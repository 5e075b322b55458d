#include "app/GameRandom.h"

#include <memory>

#include "engine/core/SingletonScope.h"

namespace {
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

GameRandom& GameRandom::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<GameRandom>> slot;
    return slot.instance([] { return new GameRandom(); });
}

void GameRandom::seed(long seed) {
    getInstance().state_ = (static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16 | 0x330EULL;
}

long GameRandom::next() {
    std::uint64_t& x = getInstance().state_;
    x = (kMultiplier * x + kIncrement) & kMask;
    return static_cast<long>(x >> 17);
}

void GameRandom::setState(std::uint64_t state) {
    getInstance().state_ = state & 0xFFFFFFFFFFFFULL;
}

std::uint64_t GameRandom::state() {
    return getInstance().state_;
}
