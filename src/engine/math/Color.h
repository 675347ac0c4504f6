/*
 * Holds a colour as four floats and offers tinting, blending and conversion to bytes. Nothing
 * clamps the channels until ToByte, so values outside 0..1 survive the arithmetic.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear 0..1 RGBA, as authored; converted to 8-bit only when drawing.
struct Color {
    // The defaults make opaque white, which leaves the other colour unchanged in a multiplication.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB or 0xRRGGBBAA written as text "#RRGGBB[AA]" by authors.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f) {
        const auto channel = [rgb](const int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr std::uint8_t ToByte(float v) {
        // Clamped first because converting an out-of-range float to a byte is undefined. Adding
        // 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>((v <= 0.0f ? 0.0f : (v >= 1.0f ? 1.0f : v)) * 255.0f + 0.5f);
    }
};

constexpr Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
