/*
 * Interpolates between the ends by elapsed fraction: halfway from 100 to 400 gives 200
 * exponentially, 250 linearly.
 */
#include "Sweep.h"

#include <algorithm>
#include <cmath>

namespace sfx {

double Sweep::At(double t) const {
    if (time <= 0.0 || t >= time) return to;
    const double s = std::max(t, 0.0) / time;
    if (curve == SweepCurve::Exponential && from > 0.0 && to > 0.0) return from * std::pow(to / from, s);
    return from + (to - from) * s;
}

}  // namespace sfx
