// The game-logic generator replays the C library's lrand48 sequence, one generator per scope.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <thread>
#include <vector>

#include "app/GameRandom.h"
#include "app/GameSeed.h"
#include "engine/core/SingletonScope.h"

namespace {

std::uint64_t libraryState() {
    unsigned short probe[3] = {0, 0, 0};
    unsigned short* old = ::seed48(probe);
    unsigned short state[3] = {old[0], old[1], old[2]};
    ::seed48(state);
    return static_cast<std::uint64_t>(state[0]) | static_cast<std::uint64_t>(state[1]) << 16 |
           static_cast<std::uint64_t>(state[2]) << 32;
}

TEST(GameRandom, DrawsWhatLrand48DrawsForTheSameSeed) {
    // Negative seeds and seeds beyond 32 bits keep only their low 32 bits, as srand48 does.
    for (long seed : {0L, 1L, 12345L, -5L, 0x123456789L, 2147483647L, 1736083200L}) {
        ::srand48(seed);
        GameRandom::seed(seed);
        EXPECT_EQ(GameRandom::state(), libraryState()) << "seed " << seed;
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(GameRandom::next(), ::lrand48()) << "seed " << seed << " draw " << i;
        EXPECT_EQ(GameSeed::lrand48State(), libraryState());
    }
}

TEST(GameRandom, EachScopeDrawsFromItsOwnGenerator) {
    GameRandom::seed(7);
    const long firstOfSeven = GameRandom::next();
    GameRandom::seed(7);
    const std::optional<std::uint32_t> fixedBefore = GameSeed::getFixedSeed();
    std::vector<long> drawn(3, 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < drawn.size(); ++i)
        threads.emplace_back([&drawn, i] {
            engine::SingletonScope scope;
            engine::SingletonScope::Use use(scope);
            GameSeed::setFixedSeed(7);
            drawn[i] = GameRandom::next();
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(drawn, std::vector<long>(3, firstOfSeven));
    EXPECT_EQ(GameRandom::next(), firstOfSeven) << "the process generator was not drawn from";
    EXPECT_EQ(GameSeed::getFixedSeed(), fixedBefore) << "the scopes' fixed seeds stay in them";
}

}  // namespace
