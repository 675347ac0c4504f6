/*
 * Checks the histogram's quantiles, count, maximum and reset. Small values must come back exactly
 * and large ones within a tolerance, while the maximum stays exact at any size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/diagnostics/Histogram.h"

namespace engine {
namespace {

// Gives zeros + 1 values, which moves the p99 rank across the last one: of 99 zeros and a 3, the
// 99th of 100 values is still 0; of 98 zeros and a 3, the 99th of 99 is the 3.
std::vector<std::uint64_t> ZerosThen(std::size_t zeros, std::uint64_t last) {
    std::vector<std::uint64_t> values(zeros, 0);
    values.push_back(last);
    return values;
}

struct Case {
    const char* what;
    std::vector<std::uint64_t> values;
    double q;
    double expected;
    // An absolute distance, not a share: 1.6 % of 100000 is 1600, and of 2000 it is 32.
    double tolerance;
};

TEST(Histogram, QuantilesAreExactBelow128AndWithinTheirBucketAbove) {
    const std::vector<Case> cases = {
        {"nothing recorded", {}, 0.5, 0.0, 0.0},
        {"a single zero", {0}, 0.99, 0.0, 0.0},
        {"small counts are exact", {0, 0, 0, 1, 5, 7}, 0.5, 0.0, 0.0},
        {"the p99 of 99 zeros and one 3", ZerosThen(99, 3), 0.99, 0.0, 0.0},
        {"the p99 of 98 zeros and one 3", ZerosThen(98, 3), 0.99, 3.0, 0.0},
        {"the top value of small counts", {1, 2, 3, 127}, 1.0, 127.0, 0.0},
        {"large values within 1.6 %", {100000, 100000, 100000}, 0.5, 100000.0, 1600.0},
        {"a median between octaves", {1000, 2000, 3000}, 0.5, 2000.0, 32.0},
        {"never above the largest value", {5000}, 0.99, 5000.0, 0.0},
    };
    for (const Case& c : cases) {
        Histogram h;
        for (const std::uint64_t v : c.values) h.Record(v);
        EXPECT_NEAR(h.Quantile(c.q), c.expected, c.tolerance) << c.what;
    }
}

TEST(Histogram, KeepsCountMeanAndTheExactMaximumEvenOffTheScale) {
    Histogram h;
    h.Record(10);
    h.Record(30);
    h.Record(std::uint64_t{1} << 62);  // beyond the last octave: shares the last bucket
    EXPECT_EQ(h.Count(), 3u);
    EXPECT_EQ(h.Max(), std::uint64_t{1} << 62);
    EXPECT_DOUBLE_EQ(h.Quantile(1.0), static_cast<double>(std::uint64_t{1} << 62));
    // The middle of three values is 30, unaffected by the huge one.
    EXPECT_NEAR(h.Quantile(0.5), 30.0, 0.0);
    h.Clear();
    EXPECT_EQ(h.Count(), 0u);
    EXPECT_EQ(h.Max(), 0u);
    // An empty histogram has mean 0, not the NaN of 0 / 0.
    EXPECT_DOUBLE_EQ(h.Mean(), 0.0);
}

}  // namespace
}  // namespace engine
