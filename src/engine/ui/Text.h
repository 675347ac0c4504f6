#pragma once

#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/TextPreparer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

// A text in its rect: font face and size (canvas units), colour, 9-way alignment, an outline, and an
// overflow behaviour: one line per explicit line break (the default), wrapped at the rect's width, and
// optionally shrunk (best fit) to the largest size from minSize to maxSize that fits the rect.
//
// The texture comes from the render context's text cache, keyed by text and style: a text that does not
// change is rendered once; fades and tints change no pixels (alpha and tint are applied when drawing).
// A scaled text (a damage number popped to three times its size) is rendered at a resolution step near
// its scale, so it stays sharp; small scales (press punches) and scale tweens within a step reuse the
// texture. Numbers are drawn glyph by glyph from the style's glyph atlas, so a counter changing every
// frame renders nothing. Texts are not raycast targets
// by default, so captions never swallow taps meant for what lies below them.
//
// A text built with the screen or panel it belongs to, shown or not, is rendered ahead at the end of a
// later frame, and the texture of the text it shows (or will show) is held while the component lives:
// a panel's first showing, and any later one, renders no caption. A text under an object that is not
// active yet (a popup inside its panel) is rendered ahead once PrepareAhead asks for it, and again
// whenever it is given a new string while it is not shown, so the frame that shows it renders nothing.
class Text : public Graphic, public TextPreparer {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Graphic::DeclareFields(f);
        f.Add("text", &Text::m_Text)
            .Add("font", &Text::m_Font)
            .Add("fontSize", &Text::m_FontSize)
            .Add("alignment", &Text::m_Alignment)
            .Add("outlineColor", &Text::m_OutlineColor)
            .Add("outlineWidth", &Text::m_OutlineWidth)
            .Add("wrap", &Text::m_Wrap)
            .Add("bestFit", &Text::m_BestFit)
            .Add("minSize", &Text::m_MinSize)
            .Add("maxSize", &Text::m_MaxSize);
    }

    Text() : Graphic(false) {}
    ~Text() override;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text);

    FontFace Font() const { return m_Font; }
    void SetFont(FontFace font) { m_Font = font; }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    const Color& OutlineColor() const { return m_OutlineColor; }
    void SetOutlineColor(const Color& color) { m_OutlineColor = color; }
    // Canvas units; 0 = no outline.
    float OutlineWidth() const { return m_OutlineWidth; }
    void SetOutlineWidth(float width) { m_OutlineWidth = width; }
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { m_Wrap = wrap; }
    bool BestFit() const { return m_BestFit; }
    void SetBestFit(bool bestFit) { m_BestFit = bestFit; }
    float MinSize() const { return m_MinSize; }
    void SetMinSize(float size) { m_MinSize = size; }
    float MaxSize() const { return m_MaxSize; }
    void SetMaxSize(float size) { m_MaxSize = size; }

    // The style the text was last drawn with (pixel size after best fit), for tests and tools.
    const TextStyle& LastStyle() const { return m_LastStyle; }

    // Has the text rendered ahead, at the end of a later frame (once, however often asked before then).
    void PrepareAhead();
    // Renders `upcoming` ahead in this text's look and keeps it until another upcoming text is given: a
    // caption whose next value is known early (the next level's) changes to it without rendering then.
    void PrepareUpcoming(std::string_view upcoming);

    void DrawGraphic(RenderContext& context, const UiDrawArgs& args) override;
    void PrepareTexts(RenderContext& context) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Holds the texture of (m_Text, style), letting go of the one held before.
    void HoldShown(RenderContext& context, const TextStyle& style);
    // Lets go of the shown text's texture; ReleaseHeld of the upcoming one's too.
    void ReleaseShown(RenderContext& context);
    void ReleaseHeld(RenderContext& context);
    void HoldUpcoming(RenderContext& context, TextStyle style, Vec2 rectPixels, float canvasScale);
    RenderContext* Context();
    Canvas* UndrawnRootCanvas();
    TextStyle StyleFor(float canvasScale, const UiRect& rect) const;
    float ResolutionStep(const UiDrawArgs& args);
    int FitPixelSize(RenderContext& context, TextStyle style, Vec2 rectPixels, float canvasScale);
    int FitPixelSizeOf(RenderContext& context, std::string_view text, const TextStyle& style, Vec2 rectPixels,
                       float canvasScale) const;

    std::string m_Text;
    FontFace m_Font = FontFace::Regular;
    float m_FontSize = 32.0f;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
    Color m_OutlineColor = Color::Black();
    float m_OutlineWidth = 0.0f;
    bool m_Wrap = false;
    bool m_BestFit = false;
    float m_MinSize = 10.0f;
    float m_MaxSize = 40.0f;

    // Best fit is searched again only when the text, the style or the rect's pixel size changes.
    std::string m_FitText;
    TextStyle m_FitStyle;
    Vec2 m_FitRect{-1.0f, -1.0f};
    float m_FitScale = 0.0f;
    int m_FitPixels = 0;
    TextStyle m_LastStyle;
    float m_ResolutionStep = 1.0f;
    // A number's glyphs, laid out again only when it changes.
    GlyphRun m_Run;
    // The text whose texture is held, and its style.
    std::string m_HeldText;
    TextStyle m_HeldStyle;
    // The context that holds it, and the one that will ask for it (a text never shown, never awoken, is
    // destroyed without OnDestroy: its destructor lets go of both).
    RenderContext* m_HeldIn = nullptr;
    RenderContext* m_PendingIn = nullptr;
    // The upcoming text asked for, and the one held for it (in m_HeldIn) with its style.
    std::string m_Upcoming;
    std::string m_UpcomingHeld;
    TextStyle m_UpcomingStyle;
};

// Has every text under `root` whose object is not active yet (a popup inside its panel, an ad built
// hidden) rendered ahead, a few a frame, so its first showing renders no caption.
void PrepareInactiveTexts(GameObject& root);

}  // namespace engine
