#pragma once

#include <cstdint>
#include <vector>

// The process-wide Mersenne Twister (MT19937) with range helpers. Used for effects and daily-mission
// draws; the battle's game-logic draws use GameRandom instead. One per singleton scope.
class MTRand {
public:
    static constexpr int kStateSize = 624;

    // The shared generator, seeded from the time on first use.
    static MTRand& getInstance();

    // Seeds from time() and clock(), mixed with a counter that grows with every seeding (from the
    // fixed seed and the counter when GameSeed fixed one).
    MTRand();
    // A fixed seed, for tests and reproducible runs.
    explicit MTRand(uint32_t oneSeed);

    // The next 32-bit output.
    uint32_t randInt();
    // A uniform whole number from 0 to n inclusive.
    uint32_t randInt(uint32_t n);

    void seed();
    void seed(uint32_t oneSeed);

    // The whole generator state (the 624 words, then the read position and the words left), for
    // the state hash of reproducible runs.
    std::vector<uint32_t> getState() const;
    // Puts back a state getState answered; false (nothing changed) for one of another size or
    // with a read position outside the words.
    bool setState(const std::vector<uint32_t>& words);

private:
    void initialize(uint32_t oneSeed);
    void reload();
    static uint32_t hash(long t, long c);

    uint32_t state_[kStateSize];
    int next_ = 0;
    int left_ = 0;
};

// a + a uniform draw of 0..(b - a): from a to b inclusive (b must not be below a).
unsigned urand(unsigned a, unsigned b);
int irand(int a, int b);
// From a up to, but not including, b.
float frand(float a, float b);
