/*
 * Each shortcut hands TweenTo the component as target, a getter, a setter, the end value and the
 * duration. The lambdas capture the component by reference, so they are valid only while it lives;
 * passing it as the target is what ties the tween to it.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween TweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration) {
    return TweenTo(
        rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 p) { rect.SetAnchoredPosition(p); },
        end, duration);
}

Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration) {
    // Goes through the x accessors alone, so x and y can be tweened side by side with different
    // durations.
    return TweenTo(
        rect, [&rect] { return rect.AnchoredX(); }, [&rect](float x) { rect.SetAnchoredX(x); }, end,
        duration);
}

Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration) {
    return TweenTo(
        rect, [&rect] { return rect.AnchoredY(); }, [&rect](float y) { rect.SetAnchoredY(y); }, end,
        duration);
}

Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration) {
    return TweenTo(
        rect, [&rect] { return rect.SizeDelta(); }, [&rect](Vec2 s) { rect.SetSizeDelta(s); }, end, duration);
}

// Writes alpha along with the colour: if TweenAlpha runs on the same graphic, both set alpha and
// the later write in a frame wins.
Tween TweenColor(Graphic& graphic, Color end, float duration) {
    return TweenTo(
        graphic, [&graphic] { return graphic.GetColor(); }, [&graphic](Color c) { graphic.SetColor(c); }, end,
        duration);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration) {
    return TweenTo(
        graphic, [&graphic] { return graphic.Alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, end,
        duration);
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
    return TweenTo(
        group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, end, duration);
}

// The end value is passed on as given, with no clamping here.
Tween TweenFillAmount(Image& image, float end, float duration) {
    return TweenTo(
        image, [&image] { return image.FillAmount(); }, [&image](float a) { image.SetFillAmount(a); }, end,
        duration);
}

}  // namespace engine
