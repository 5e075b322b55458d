#include "app/MTRand.h"

#include <algorithm>

#include <ctime>

#include <memory>
#include "app/GameSeed.h"
#include "engine/core/SingletonScope.h"

namespace {
constexpr int kShift = 397;  // MT19937's middle word distance
uint32_t hiBit(uint32_t u) {
    return u & 0x80000000u;
}
uint32_t loBits(uint32_t u) {
    return u & 0x7fffffffu;
}
uint32_t mixBits(uint32_t u, uint32_t v) {
    return hiBit(u) | loBits(v);
}
uint32_t twist(uint32_t m, uint32_t s0, uint32_t s1) {
    return m ^ (mixBits(s0, s1) >> 1) ^ ((s1 & 1u) ? 0x9908b0dfu : 0u);
}
// Grows with every seeding, per singleton scope.
uint32_t& seedCounter() {
    static engine::ScopedSlot<uint32_t> slot;
    return slot.get();
}
}  // namespace

MTRand& MTRand::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<MTRand>> slot;
    return slot.instance([] { return new MTRand(); });
}

MTRand::MTRand() {
    seed();
}

MTRand::MTRand(uint32_t oneSeed) {
    seed(oneSeed);
}

uint32_t MTRand::hash(long t, long c) {
    // Mix every byte of both values; time() alone changes too slowly between two seedings.
    uint32_t h1 = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&t);
    for (size_t i = 0; i < sizeof(t); ++i) {
        h1 *= 257u;
        h1 += p[i];
    }
    uint32_t h2 = 0;
    p = reinterpret_cast<const unsigned char*>(&c);
    for (size_t i = 0; i < sizeof(c); ++i) {
        h2 *= 257u;
        h2 += p[i];
    }
    return h1 ^ h2;
}

void MTRand::seed() {
    if (const auto fixed = GameSeed::getFixedSeed()) {
        seed(*fixed + seedCounter()++);
        return;
    }
    seed(hash(static_cast<long>(std::time(nullptr)), static_cast<long>(std::clock())) + seedCounter()++);
}

void MTRand::seed(uint32_t oneSeed) {
    initialize(oneSeed);
    reload();
}

std::vector<uint32_t> MTRand::getState() const {
    std::vector<uint32_t> words(state_, state_ + kStateSize);
    words.push_back(static_cast<uint32_t>(next_));
    words.push_back(static_cast<uint32_t>(left_));
    return words;
}

bool MTRand::setState(const std::vector<uint32_t>& words) {
    if (words.size() != kStateSize + 2) return false;
    const uint32_t next = words[kStateSize];
    const uint32_t left = words[kStateSize + 1];
    if (next > kStateSize || left > kStateSize + 1) return false;
    std::copy(words.begin(), words.begin() + kStateSize, state_);
    next_ = static_cast<int>(next);
    left_ = static_cast<int>(left);
    return true;
}

void MTRand::initialize(uint32_t oneSeed) {
    state_[0] = oneSeed;
    for (int i = 1; i < kStateSize; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
}

void MTRand::reload() {
    int i = 0;
    // Works in place, so the order matters: the first 227 words mix with old words further on.
    for (; i < kStateSize - kShift; ++i) state_[i] = twist(state_[i + kShift], state_[i], state_[i + 1]);
    // From i = 227 the partner index wraps to 0, so these words mix with ones already renewed in
    // this pass.
    for (; i < kStateSize - 1; ++i)
        state_[i] = twist(state_[i + kShift - kStateSize], state_[i], state_[i + 1]);
    // The last word has no successor and pairs with the new state_[0].
    state_[kStateSize - 1] = twist(state_[kShift - 1], state_[kStateSize - 1], state_[0]);
    left_ = kStateSize;
    next_ = 0;
}

uint32_t MTRand::randInt() {
    if (left_ == 0) reload();
    --left_;
    uint32_t s1 = state_[next_++];
    s1 ^= (s1 >> 11);
    s1 ^= (s1 << 7) & 0x9d2c5680u;
    s1 ^= (s1 << 15) & 0xefc60000u;
    return s1 ^ (s1 >> 18);
}

uint32_t MTRand::randInt(uint32_t n) {
    // Smears the top set bit downwards to get the smallest all-ones mask covering n: 5 becomes 7.
    uint32_t used = n;
    used |= used >> 1;
    used |= used >> 2;
    used |= used >> 4;
    used |= used >> 8;
    used |= used >> 16;
    uint32_t i;
    // Draws above n are thrown away rather than wrapped, which keeps the result uniform. The
    // number of words consumed therefore varies, though even n = 0 takes one.
    do {
        i = randInt() & used;
    } while (i > n);
    return i;
}

unsigned urand(unsigned a, unsigned b) {
    return a + MTRand::getInstance().randInt(b - a);
}

int irand(int a, int b) {
    // Unsigned arithmetic avoids signed overflow on wide ranges: irand(-3, 4) gives a span of 7.
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    return static_cast<int>(static_cast<uint32_t>(a) + MTRand::getInstance().randInt(span));
}

float frand(float a, float b) {
    const double unit = static_cast<double>(MTRand::getInstance().randInt()) * (1.0 / 4294967296.0);
    const float value = a + static_cast<float>(unit * static_cast<double>(b - a));
    // Rounding to float can land exactly on b; keep the upper bound open.
    return (value >= b && b > a) ? a : value;
}
