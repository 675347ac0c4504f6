#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

int ToPixels(float canvasUnits, float canvasScale) {
    return std::max(1, static_cast<int>(std::lround(canvasUnits * canvasScale)));
}

TextAlign HorizontalAlign(TextAnchor anchor) {
    const float x = AnchorFraction(anchor).x;
    return x < 0.25f ? TextAlign::Left : (x > 0.75f ? TextAlign::Right : TextAlign::Center);
}

}  // namespace

float Text::ResolutionStep(const UiDrawArgs& args) {
    // A few steps, so a scale tween renders a handful of textures rather than one per frame; up at
    // once, down only once the text has shrunk to half the step (a shrinking pop renders little).
    static constexpr float kSteps[] = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
    static constexpr float kSlack = 1.25f;
    const Affine2& m = args.toScreen;
    const float scale = std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length()) / args.canvasScale;
    float wanted = kSteps[std::size(kSteps) - 1];
    for (const float step : kSteps)
        if (scale <= step * kSlack) {
            wanted = step;
            break;
        }
    if (wanted > m_ResolutionStep || scale < m_ResolutionStep * 0.5f) m_ResolutionStep = wanted;
    return m_ResolutionStep;
}

RenderContext* Text::Context() {
    Renderer* renderer = GetRuntime().GetRenderer();
    return renderer ? &renderer->Context() : nullptr;
}

Text::~Text() {
    if (m_PendingIn) m_PendingIn->ForgetTextPreparer(*this);
    if (m_HeldIn) ReleaseHeld(*m_HeldIn);
}

void Text::Awake() {
    Graphic::Awake();
    PrepareAhead();
}

void Text::PrepareAhead() {
    if (m_PendingIn) return;
    if (RenderContext* context = Context()) {
        context->PrepareTextsLater(*this);
        m_PendingIn = context;
    }
}

void Text::OnDestroy() {
    if (m_PendingIn) m_PendingIn->ForgetTextPreparer(*this);
    m_PendingIn = nullptr;
    if (RenderContext* context = Context()) ReleaseHeld(*context);
    m_HeldText.clear();
    m_HeldIn = nullptr;
    Graphic::OnDestroy();
}

void Text::ReleaseShown(RenderContext& context) {
    if (m_HeldText.empty()) return;
    context.ReleaseText(m_HeldText, m_HeldStyle);
    m_HeldText.clear();
}

void Text::ReleaseHeld(RenderContext& context) {
    ReleaseShown(context);
    if (!m_UpcomingHeld.empty()) context.ReleaseText(m_UpcomingHeld, m_UpcomingStyle);
    m_UpcomingHeld.clear();
    m_HeldIn = nullptr;
}

void Text::PrepareUpcoming(const std::string_view upcoming) {
    if (m_Upcoming == upcoming) return;
    m_Upcoming.assign(upcoming);
    PrepareAhead();
}

void Text::HoldUpcoming(RenderContext& context, TextStyle style, const Vec2 rectPixels, const float canvasScale) {
    // Numbers need nothing rendered; a best fit is the upcoming text's own.
    const bool number = m_Upcoming.find_first_not_of(TextCache::kRunCharacters) == std::string::npos;
    if (m_BestFit && !number) style.pixelSize = FitPixelSizeOf(context, m_Upcoming, style, rectPixels, canvasScale);
    if (m_UpcomingHeld == m_Upcoming && m_UpcomingStyle == style) return;
    const bool held = !number;
    if (held) context.HoldText(m_Upcoming, style);
    if (!m_UpcomingHeld.empty()) context.ReleaseText(m_UpcomingHeld, m_UpcomingStyle);
    m_UpcomingHeld.clear();
    if (!held) return;
    m_UpcomingHeld.assign(m_Upcoming);
    m_UpcomingStyle = style;
    m_HeldIn = &context;
}

Canvas* Text::UndrawnRootCanvas() {
    // A canvas built hidden (an ad waiting to show) has not laid itself out as a root yet: the topmost
    // canvas above does so now, as its first showing will.
    Canvas* top = nullptr;
    for (GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) top = canvas;
    if (top) top->ScaleFactor();
    return top;
}

void Text::PrepareTexts(RenderContext& context) {
    m_PendingIn = nullptr;
    if (m_Text.empty() || IsDestroyed()) return;
    Canvas* canvas = Rect().RootCanvas();
    if (!canvas) canvas = UndrawnRootCanvas();
    if (!canvas) return;
    // The style of its first showing at rest: the canvas's scale, the rect as it resolves now.
    Rect().ForceResolve();
    const UiRect& r = Rect().ResolvedRect();
    const float cs = canvas->ScaleFactor() * m_ResolutionStep;
    TextStyle style = StyleFor(cs, r);
    if (m_BestFit) style.pixelSize = FitPixelSize(context, style, {r.width * cs, r.height * cs}, cs);
    // A number lays its glyphs out now (asked again once its style's atlas is whole); anything else is
    // rendered and held.
    if (context.GetGlyphRun(m_Text, style, m_Run))
        ReleaseShown(context);
    else if (context.GlyphRunPending(m_Text, style))
        PrepareAhead();
    else
        HoldShown(context, style);
    if (!m_Upcoming.empty()) HoldUpcoming(context, style, {r.width * cs, r.height * cs}, cs);
}

void Text::HoldShown(RenderContext& context, const TextStyle& style) {
    if (m_HeldText == m_Text && m_HeldStyle == style) return;
    context.HoldText(m_Text, style);
    if (!m_HeldText.empty()) context.ReleaseText(m_HeldText, m_HeldStyle);
    m_HeldText.assign(m_Text);
    m_HeldStyle = style;
    m_HeldIn = &context;
}

void Text::SetText(std::string_view text) {
    if (m_Text == text) return;
    m_Text.assign(text);
    // Given while hidden (its object off, or its canvas): rendered before it shows.
    if (IsDestroyed()) return;
    const Canvas* canvas = IsActiveAndEnabled() ? Rect().RootCanvas() : nullptr;
    if (!canvas || !canvas->IsShown()) PrepareAhead();
}

TextStyle Text::StyleFor(float canvasScale, const UiRect& rect) const {
    TextStyle style;
    style.font = m_Font;
    style.pixelSize = ToPixels(m_FontSize, canvasScale);
    // Opaque in the texture: alpha is applied when drawing, so fades render nothing new.
    style.color = m_Color.WithAlpha(1.0f);
    style.outlinePixels = m_OutlineWidth > 0.0f ? ToPixels(m_OutlineWidth, canvasScale) : 0;
    style.outlineColor = m_OutlineColor;
    style.wrapWidth = m_Wrap ? std::max(1, static_cast<int>(std::floor(rect.width * canvasScale))) : 0;
    style.align = HorizontalAlign(m_Alignment);
    return style;
}

int Text::FitPixelSize(RenderContext& context, TextStyle style, Vec2 rectPixels, float canvasScale) {
    style.pixelSize = 0;
    if (m_FitText == m_Text && m_FitStyle == style && m_FitRect == rectPixels && m_FitScale == canvasScale)
        return m_FitPixels;
    const int best = FitPixelSizeOf(context, m_Text, style, rectPixels, canvasScale);
    m_FitText = m_Text;
    m_FitStyle = style;
    m_FitRect = rectPixels;
    m_FitScale = canvasScale;
    m_FitPixels = best;
    return best;
}

int Text::FitPixelSizeOf(RenderContext& context, const std::string_view text, const TextStyle& style,
                         const Vec2 rectPixels, const float canvasScale) const {
    auto fits = [&](int pixels) {
        TextStyle probe = style;
        probe.pixelSize = pixels;
        const Vec2 size = context.MeasureText(text, probe);
        return size.x <= rectPixels.x + 0.5f && size.y <= rectPixels.y + 0.5f;
    };
    int low = ToPixels(m_MinSize, canvasScale);
    int high = std::max(low, ToPixels(m_MaxSize, canvasScale));
    int best = low;
    if (fits(high)) return high;
    // The largest size that fits, by bisection; the smallest size when none does.
    --high;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

void Text::DrawGraphic(RenderContext& context, const UiDrawArgs& args) {
    // A text that became empty or a number no longer needs the texture it held.
    if (m_Text.empty()) return ReleaseShown(context);
    const Color color = DrawColor(args);
    if (color.a <= 0.0f) return;
    const UiRect& r = Rect().ResolvedRect();
    // Pixels per local unit of the texture: the canvas's, times the resolution step for the rect's scale.
    const float cs = args.canvasScale * ResolutionStep(args);
    TextStyle style = StyleFor(cs, r);
    if (m_BestFit) style.pixelSize = FitPixelSize(context, style, {r.width * cs, r.height * cs}, cs);
    m_LastStyle = style;
    const Color tint{m_Tint.r, m_Tint.g, m_Tint.b, color.a};
    const Vec2 a = AnchorFraction(m_Alignment);
    if (context.GetGlyphRun(m_Text, style, m_Run)) {
        ReleaseShown(context);
        const float w = static_cast<float>(m_Run.width) / cs;
        const float h = static_cast<float>(m_Run.height) / cs;
        const float x0 = r.x + (r.width - w) * a.x;
        const float y0 = r.y + (r.height - h) * a.y;
        if (Culled(context, ScreenQuad(args.toScreen, x0, y0, x0 + w, y0 + h))) return;
        for (int i = 0; i < m_Run.count; ++i) {
            const GlyphQuad& glyph = m_Run.glyphs[static_cast<std::size_t>(i)];
            const float gx = x0 + glyph.rect.x / cs;
            const float gy = y0 + glyph.rect.y / cs;
            context.DrawQuad(
                m_Run.texture,
                ScreenQuad(args.toScreen, gx, gy, gx + glyph.rect.w / cs, gy + glyph.rect.h / cs), glyph.uv,
                tint);
        }
        return;
    }
    HoldShown(context, style);
    const TextureView view = context.GetText(m_Text, style);
    if (!view) return;

    const float w = static_cast<float>(view.width) / cs;
    const float h = static_cast<float>(view.height) / cs;
    const float x0 = r.x + (r.width - w) * a.x;
    const float y0 = r.y + (r.height - h) * a.y;
    const auto quad = ScreenQuad(args.toScreen, x0, y0, x0 + w, y0 + h);
    if (Culled(context, quad)) return;
    context.DrawQuad(view.texture, quad, UvRect{}, tint);
}

void PrepareInactiveTexts(GameObject& root) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren<Text>(texts, true);
    for (Text* text : texts)
        if (!text->GetGameObject().ActiveInHierarchy()) text->PrepareAhead();
}

}  // namespace engine
