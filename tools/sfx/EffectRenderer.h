#pragma once

#include "AudioBuffer.h"
#include "Recipe.h"

namespace sfx {

// Pitch of one note of a layer: the note moved by the layer's transpose, gliding by its bend.
Sweep NoteSweep(double noteFreq, const LayerSpec& layer);

// Renders a one-shot (effect or sting): every layer's voices at their offsets, the master chain, the
// level. Exactly `recipe.length` seconds long.
AudioBuffer RenderEffect(const Recipe& recipe);

}  // namespace sfx
