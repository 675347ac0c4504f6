#pragma once

namespace sfx {

enum class SweepCurve { Linear, Exponential };

// A value that glides from `from` to `to` over `time` seconds and then holds `to`. Frequencies glide
// exponentially (equal steps in pitch); the curve falls back to linear when an end is not positive.
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double time = 0.0;
    SweepCurve curve = SweepCurve::Exponential;

    static Sweep Constant(double value) { return Sweep{value, value, 0.0, SweepCurve::Linear}; }

    bool IsConstant() const { return from == to || time <= 0.0; }
    double At(double t) const;
};

}  // namespace sfx
