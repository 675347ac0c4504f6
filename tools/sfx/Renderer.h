#pragma once

#include "AudioBuffer.h"
#include "Recipe.h"

namespace sfx {

// Renders any recipe; throws RenderError when the result would clip or is silent.
AudioBuffer Render(const Recipe& recipe);

}  // namespace sfx
