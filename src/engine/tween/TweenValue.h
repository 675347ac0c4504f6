/*
 * Packs the values a tween can drive into one four-float form, so arithmetic on them needs no
 * knowledge of the original type. Each traits specialization names its type tag and converts both
 * ways, and the concept admits a type whose traits supply the tag and Unpack. Components a type
 * doesn't use are packed as zero and stay zero through sums, differences and finite scaling.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

enum class TweenValueType : std::uint8_t { None, Float, Vec2, Vec3, Color };

// The value of any tween, packed in four floats (x, y, z, w = r, g, b, a for colours).
struct TweenValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr TweenValue operator+(const TweenValue& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr TweenValue operator-(const TweenValue& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr TweenValue operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // std::round sends halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    TweenValue Rounded() const { return {std::round(x), std::round(y), std::round(z), std::round(w)}; }
};

// Declared without a body, so a type with no specialization fails TweenableValue instead of
// getting some default packing.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueType kType = TweenValueType::Float;
    static constexpr TweenValue Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static constexpr float Unpack(const TweenValue& v) { return v.x; }
};

template <>
struct TweenValueTraits<Vec2> {
    static constexpr TweenValueType kType = TweenValueType::Vec2;
    static constexpr TweenValue Pack(Vec2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static constexpr Vec2 Unpack(const TweenValue& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<Vec3> {
    static constexpr TweenValueType kType = TweenValueType::Vec3;
    static constexpr TweenValue Pack(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static constexpr Vec3 Unpack(const TweenValue& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueType kType = TweenValueType::Color;
    static constexpr TweenValue Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static constexpr Color Unpack(const TweenValue& v) { return {v.x, v.y, v.z, v.w}; }
};

// float, Vec2, Vec3 or Color: the kinds of values a tween can drive.
template <class T>
concept TweenableValue = requires(const TweenValue& v) {
    {TweenValueTraits<T>::kType};
    {TweenValueTraits<T>::Unpack(v)};
};

}  // namespace engine
