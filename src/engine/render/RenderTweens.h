#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;
class AlphaTarget;
class Component;

// Tween shortcuts for sprites, on the tween engine's getter/setter API. Each targets the sprite renderer
// (KillTweens(sprite) stops them; they die with it) and returns the handle for options.

// The renderer's colour, alpha included.
Tween TweenColor(SpriteRenderer& sprite, Color end, float duration);
// The alpha of the renderer's colour (a fade).
Tween TweenAlpha(SpriteRenderer& sprite, float end, float duration);
// The flash blend of the material (0 = own colours); the flash look of a hit.
Tween TweenFlashAmount(SpriteRenderer& sprite, float end, float duration);

}  // namespace engine
