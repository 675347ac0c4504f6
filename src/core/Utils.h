#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>

#include "engine/tween/Tween.h"

namespace engine {
class Runtime;
class SpriteRenderer;
class Image;
class Prefab;
}  // namespace engine

// Small shared operations: resources by name, sprite and UI fades, fills and membership tests.
class Utils {
public:
    // The prefab of that name from the running game's resource catalogue, or none (logged by the
    // catalogue). The form with a runtime serves code that has one at hand.
    static const engine::Prefab* ResourcesLoad(std::string_view path);
    static const engine::Prefab* ResourcesLoad(engine::Runtime& runtime, std::string_view path);

    // True when `value` equals one of the elements of `set`.
    template <class T>
    static bool IsOneOf(const T& value, std::span<const T> set) {
        return std::find(set.begin(), set.end(), value) != set.end();
    }
    template <class T>
    static bool IsOneOf(const T& value, std::initializer_list<T> set) {
        return IsOneOf(value, std::span<const T>(set.begin(), set.size()));
    }

    // a + b, held at the 32-bit limits instead of overflowing (coins, pieces and levels granted).
    static constexpr std::int32_t SaturatingAdd(const std::int32_t a, const std::int32_t b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    // White with that alpha: red, green and blue become 1 whatever they were.
    static void SetAlpha(engine::SpriteRenderer& spriteRenderer, float alpha);

    // Keeps the graphic's red, green and blue and sets only its alpha (texts and images alike).
    template <class TGraphic>
    static TGraphic& ChangeAlpha(TGraphic& graphic, float alpha) {
        auto color = graphic.GetColor();
        color.a = alpha;
        graphic.SetColor(color);
        return graphic;
    }

    // A tween of the image's fill amount from its current value to `endValue` clamped into 0..1, in
    // `duration` seconds, targeting the image. Returned for the caller to set easing and delay.
    static engine::Tween DOFillAmount(engine::Image& image, float endValue, float duration);
};
