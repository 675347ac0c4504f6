/*
 * Expands one 64-bit seed into four words of state and draws every number from them through
 * NextBits. The integer and real draws share that state, so the order of calls decides what each
 * of them returns.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    m_Seed = seed;
    std::uint64_t x = seed;
    // SplitMix advances x through its reference, so the four words differ from each other even for
    // seed 0. The state therefore can't be all zero, from which NextBits would return 0 for ever.
    for (auto& s : m_State) s = SplitMix(x);
}

// xoshiro256**
std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before drawing, so it leaves the later sequence untouched.
    if (maxExclusive <= min) return min;
    // Widened before subtracting because the span may not fit an int: INT_MIN to INT_MAX gives
    // 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const std::uint32_t bits = static_cast<std::uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
