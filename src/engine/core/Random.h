#pragma once

#include <cstdint>

namespace engine {

// The one seeded random source of a runtime. Portable and deterministic: the same seed gives the same
// draws on every platform (the standard distributions are not specified bit for bit, so none are used).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Seed() const { return m_Seed; }

    // Whole numbers from min up to but excluding maxExclusive; returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Reals from min to max, both ends included.
    float Range(float min, float max);
    // A real from 0 to 1, both ends included.
    float Value();
    std::uint64_t NextBits();

private:
    std::uint64_t m_State[4] = {};
    std::uint64_t m_Seed = 0;
};

}  // namespace engine
