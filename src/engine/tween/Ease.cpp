/*
 * Maps a tween's time to its progress. EvaluateEase() first settles the end points, then sends
 * flash eases to EvaluateFlash() and the others to tweeny through Penner(). A flash is built from
 * several swings, each shaped by FlashSwing() and weakened by the period. The functions keep no
 * state, so the same arguments give the same progress.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using E = tweeny::easing;

// Running from 0 to 1 makes tweeny's interpolated value the progress itself. Values without a case
// here fall back to linear.
float Penner(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.0f, 1.0f);
        default:
            return t;
    }
}

// The shape of one swing of a flash, u in 0..1.
float FlashSwing(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash:
            return u * u;
        case Ease::OutFlash:
            return u * (2.0f - u);
        case Ease::InOutFlash:
            // Both halves meet at 0.5 for u = 0.5, so the swing has no jump in its middle.
            return u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
        default:
            return u;
    }
}

// The time is cut into `count` swings alternating start -> end -> start ...; the last swing lands on the
// end value for an odd count and on the start value for an even one. The period scales the swings
// continuously in time, anchored so that both end points stay exact.
float EvaluateFlash(Ease ease, float t, float flashCount, float flashPeriod) {
    // The count is rounded to a whole number and is at least 1: 2.6 gives three swings, 0 gives
    // one.
    const int count = std::max(1, static_cast<int>(std::lround(flashCount)));
    const float period = std::clamp(flashPeriod, -1.0f, 1.0f);
    const float scaled = t * static_cast<float>(count);
    // At t = 1 the scaled time equals the count, which would start one swing too many. With three
    // swings, 3.0 is held in swing 2 with u = 1, the end of the last swing.
    const int swing = std::min(count - 1, static_cast<int>(scaled));
    const float u = FlashSwing(ease, scaled - static_cast<float>(swing));
    // Swings 0, 2, 4 run towards the end value, and the odd ones run back.
    const float raw = (swing % 2 == 0) ? u : 1.0f - u;
    const float last = (count % 2 == 1) ? 1.0f : 0.0f;
    // A positive period pulls the value towards the final one as t grows. For Ease::Flash with
    // three swings and period 1, t = 0.5 has raw 0.5 and gives 1 - 0.5 * 0.5 = 0.75. At t = 1 raw
    // already equals the final value, so the end stays exact.
    if (period >= 0.0f) return last + (raw - last) * (1.0f - period * t);
    // A negative period damps towards the start value instead, most strongly early on: with period
    // -1, the same raw 0.5 at t = 0.5 gives 0.25. At t = 1 the factor is 1.
    return raw * (1.0f + period * (1.0f - t));
}

bool IsFlash(Ease ease) {
    return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    return EvaluateEase(ease, t, kDefaultFlashCount, kDefaultFlashPeriod);
}

float EvaluateEase(Ease ease, float t, float flashCount, float flashPeriod) {
    // The end points are pinned: tweeny's expo eases stop a thousandth short of them.
    if (t <= 0.0f) return 0.0f;
    // Flash has to be evaluated even at the end, since an even number of swings finishes on 0.
    if (t >= 1.0f) return IsFlash(ease) ? EvaluateFlash(ease, 1.0f, flashCount, flashPeriod) : 1.0f;
    if (IsFlash(ease)) return EvaluateFlash(ease, t, flashCount, flashPeriod);
    return Penner(ease, t);
}

std::string_view EaseName(Ease ease) {
    for (const auto& [name, value] : EnumNames<Ease>::values)
        if (value == ease) return name;
    // Reached only for a value that is not in the name table.
    return "Linear";
}

}  // namespace engine
