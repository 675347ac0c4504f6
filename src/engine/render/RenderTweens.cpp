/*
 * Builds tweens of a sprite's color, alpha and flash amount by handing TweenTo a getter, a setter,
 * the end value and the duration.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

Tween TweenColor(SpriteRenderer& sprite, Color end, float duration) {
    // Both lambdas hold the sprite by reference, here and in the tweens below, so it must stay
    // alive at the same address while they can still be called.
    return TweenTo(
        sprite, [&sprite] { return sprite.GetColor(); }, [&sprite](Color c) { sprite.SetColor(c); }, end,
        duration);
}

Tween TweenAlpha(SpriteRenderer& sprite, float end, float duration) {
    return TweenTo(
        sprite, [&sprite] { return sprite.Alpha(); }, [&sprite](float a) { sprite.SetAlpha(a); }, end,
        duration);
}

Tween TweenFlashAmount(SpriteRenderer& sprite, float end, float duration) {
    return TweenTo(
        sprite, [&sprite] { return sprite.FlashAmount(); }, [&sprite](float a) { sprite.SetFlashAmount(a); },
        end, duration);
}

}  // namespace engine
