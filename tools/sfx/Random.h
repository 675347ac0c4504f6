#pragma once

#include <cstdint>
#include <initializer_list>

namespace sfx {

// SplitMix64: small, fast and bit-identical on every platform and standard library, which the
// standard distributions are not; every render is reproducible from its recipe's seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t NextU64() {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double NextUnit() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [-1, 1).
    double NextSigned() { return NextUnit() * 2.0 - 1.0; }

private:
    std::uint64_t m_State;
};

// Derives an independent seed from a base seed and a path of indices (track, note, layer...).
inline std::uint64_t MixSeed(std::uint64_t base, std::initializer_list<std::uint64_t> path) {
    Random random(base);
    std::uint64_t seed = random.NextU64();
    for (const std::uint64_t index : path) {
        Random step(seed ^ (index * 0xD1B54A32D192ED03ull + 0x632BE59BD9B4E019ull));
        seed = step.NextU64();
    }
    return seed;
}

}  // namespace sfx
