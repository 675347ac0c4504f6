#pragma once

#include <cmath>

namespace sfx {

// Tanh saturation scaled so that full scale stays full scale: 0 leaves the signal clean, 1 warms it,
// 4 and more crunch it.
inline double SoftClip(double x, double drive) {
    if (drive <= 0.0) return x;
    return std::tanh(drive * x) / std::tanh(drive);
}

}  // namespace sfx
