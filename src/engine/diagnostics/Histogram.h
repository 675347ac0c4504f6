#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Counts of non-negative integers (nanoseconds, draw calls, allocations) in log-linear buckets: exact
// below 128, then 64 buckets per octave (within 1.6 %). Fixed size, so recording never allocates;
// quantiles answer with the middle of their bucket, the maximum exactly.
class Histogram {
public:
    void Record(std::uint64_t value);
    void Clear();

    std::uint64_t Count() const { return m_Count; }
    std::uint64_t Max() const { return m_Max; }
    double Mean() const;
    // q in [0, 1]: 0.5 the median, 0.99 the 99th percentile. 0 when nothing was recorded.
    double Quantile(double q) const;

private:
    static constexpr int kExactBits = 7;
    static constexpr int kSubBits = 6;
    static constexpr int kMaxOctave = 44;  // about 4.9 hours of nanoseconds; larger values share the last
    static constexpr std::size_t kBuckets =
        (std::size_t{1} << kExactBits) +
        static_cast<std::size_t>(kMaxOctave - kExactBits + 1) * (1u << kSubBits);

    static std::size_t IndexOf(std::uint64_t value);
    static std::uint64_t LowerBound(std::size_t index);
    static std::uint64_t UpperBound(std::size_t index);

    std::array<std::uint64_t, kBuckets> m_Buckets{};
    std::uint64_t m_Count = 0;
    std::uint64_t m_Max = 0;
    long double m_Sum = 0;
};

}  // namespace engine
