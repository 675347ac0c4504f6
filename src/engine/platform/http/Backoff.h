#pragma once

#include <algorithm>
#include <chrono>

namespace engine {

// The wait after `failures` consecutive failures (1 = after the first): `first`, then twice as long
// each time, never more than `cap`. 2 s and 60 s give 2, 4, 8, 16, 32, 60, 60 ...
inline std::chrono::milliseconds BackoffDelay(const int failures, const std::chrono::milliseconds first,
                                              const std::chrono::milliseconds cap) {
    auto delay = first;
    for (int i = 1; i < failures && delay < cap; ++i) delay *= 2;
    return std::min(delay, cap);
}

}  // namespace engine
