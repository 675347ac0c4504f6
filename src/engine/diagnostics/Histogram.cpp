/*
 * Sorts values into fixed buckets and answers mean and quantiles from them. Record finds the
 * bucket with IndexOf and also keeps the count, exact maximum and sum; Quantile walks the buckets
 * and turns an index back into values with LowerBound and UpperBound. Those three functions must
 * agree on the layout, so a change to one needs the others changed too.
 */
#include "engine/diagnostics/Histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

std::size_t Histogram::IndexOf(const std::uint64_t value) {
    constexpr std::uint64_t exact = std::uint64_t{1} << kExactBits;
    constexpr std::uint64_t subMask = (std::uint64_t{1} << kSubBits) - 1;
    if (value < exact) return static_cast<std::size_t>(value);
    // The octave is the position of the highest set bit, and the six bits below it pick the
    // bucket. For 1000 the octave is 9 and sub is (1000 >> 3) & 63 = 61, so the index is 128 + 2 *
    // 64 + 61 = 317.
    const int octave = static_cast<int>(std::bit_width(value)) - 1;
    if (octave > kMaxOctave) return kBuckets - 1;
    const std::uint64_t sub = (value >> (octave - kSubBits)) & subMask;
    return static_cast<std::size_t>(exact + static_cast<std::uint64_t>(octave - kExactBits) * (subMask + 1) +
                                    sub);
}

std::uint64_t Histogram::LowerBound(const std::size_t index) {
    constexpr std::size_t exact = std::size_t{1} << kExactBits;
    if (index < exact) return index;
    // Undoes IndexOf: index 317 gives octave 7 + (189 >> 6) = 9 and sub 61, so the bucket starts
    // at 512 + 61 * 8 = 1000 and its upper bound is 1007.
    const int octave = kExactBits + static_cast<int>((index - exact) >> kSubBits);
    const std::uint64_t sub = (index - exact) & ((1u << kSubBits) - 1);
    return (std::uint64_t{1} << octave) + (sub << (octave - kSubBits));
}

std::uint64_t Histogram::UpperBound(const std::size_t index) {
    constexpr std::size_t exact = std::size_t{1} << kExactBits;
    if (index < exact) return index;
    const int octave = kExactBits + static_cast<int>((index - exact) >> kSubBits);
    return LowerBound(index) + (std::uint64_t{1} << (octave - kSubBits)) - 1;
}

void Histogram::Record(const std::uint64_t value) {
    ++m_Buckets[IndexOf(value)];
    ++m_Count;
    m_Max = std::max(m_Max, value);
    m_Sum += static_cast<long double>(value);
}

void Histogram::Clear() {
    *this = Histogram{};
}

double Histogram::Mean() const {
    // An empty histogram answers 0 rather than dividing by zero.
    return m_Count == 0 ? 0.0 : static_cast<double>(m_Sum / static_cast<long double>(m_Count));
}

double Histogram::Quantile(const double q) const {
    if (m_Count == 0) return 0.0;
    // The rank counts from 1: with 10 values, q = 0.5 asks for the 5th smallest and q = 0 is
    // raised to the 1st.
    const auto rank = static_cast<std::uint64_t>(
        std::clamp(std::ceil(q * static_cast<double>(m_Count)), 1.0, static_cast<double>(m_Count)));
    // The top rank is the largest value, known exactly.
    if (rank == m_Count) return static_cast<double>(m_Max);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += m_Buckets[i];
        if (seen < rank) continue;
        // The bucket's middle, never above the largest value seen.
        const double middle = (static_cast<double>(LowerBound(i)) + static_cast<double>(UpperBound(i))) / 2.0;
        return std::min(middle, static_cast<double>(m_Max));
    }
    return static_cast<double>(m_Max);
}

}  // namespace engine
