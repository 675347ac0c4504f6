/*
 * Sends music recipes to RenderMusic and every other kind to RenderEffect.
 */
#include "Renderer.h"

#include "EffectRenderer.h"
#include "MusicRenderer.h"

namespace sfx {

AudioBuffer Render(const Recipe& recipe) {
    return recipe.kind == SoundKind::Music ? RenderMusic(recipe) : RenderEffect(recipe);
}

}  // namespace sfx
