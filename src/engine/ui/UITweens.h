#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

// Tween shortcuts for the UI, on the tween engine's getter/setter API. Each targets the component it
// animates (KillTweens(rect) or KillTweens(image) stops them; they die with it) and returns the handle
// for options. Moving a rect's Transform instead (TweenLocalPosition) works too: the rect picks the new
// position up as its anchored position.

// The anchored position, or one axis of it.
Tween TweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration);
Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration);
Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration);
// A graphic's colour (alpha included), or only its alpha (a fade); images and texts alike.
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
// A canvas group's alpha: fades a whole panel.
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
// An image's fill amount (bars and radial timers), 0..1.
Tween TweenFillAmount(Image& image, float end, float duration);

}  // namespace engine
