#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {

// How a tween's time maps to its progress. The Penner set comes from tweeny; every ease starts at 0 and
// ends at 1 (elastic and back overshoot in between). Flash eases swing between start and end a number of
// times (see EvaluateEase).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// Flash eases: the number of swings (an odd count ends on the end value, an even one back on the start)
// and the period in -1..1 (0: every swing full; above 0 the swings weaken towards the end; below 0 they
// start weak and grow).
inline constexpr float kDefaultFlashCount = 3.0f;
inline constexpr float kDefaultFlashPeriod = 0.0f;

// Progress for t in 0..1 (clamped). Flash eases use the default count and period.
float EvaluateEase(Ease ease, float t);
// The same with explicit flash parameters (ignored by the other eases).
float EvaluateEase(Ease ease, float t, float flashCount, float flashPeriod);

template <class E>
struct EnumNames;

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<std::string_view, Ease> values[] = {
        {"Linear", Ease::Linear},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
        {"Flash", Ease::Flash},
        {"InFlash", Ease::InFlash},
        {"OutFlash", Ease::OutFlash},
        {"InOutFlash", Ease::InOutFlash},
    };
};

// The authored name of an ease ("OutQuad").
std::string_view EaseName(Ease ease);

}  // namespace engine
