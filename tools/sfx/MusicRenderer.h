#pragma once

#include "AudioBuffer.h"
#include "Recipe.h"

namespace sfx {

// Renders a music recipe as a seamless loop of exactly its bars: every note that rings past the end
// wraps round into the start, and the reverb, echo and master filters run in their steady state, so
// the last sample flows into the first.
AudioBuffer RenderMusic(const Recipe& recipe);

}  // namespace sfx
