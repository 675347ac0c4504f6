/*
 * Draws small canvas trees and reads single pixels or text render counters back, so a change in
 * what reaches the screen fails a check. Most tests build objects through the fixture, set up
 * their components, call Draw() to paint one frame over black into the software target, and then
 * look at that target. One test runs Frame() with an offscreen Renderer instead, because canvas
 * order is decided there and not by drawing one canvas by hand. Pixel coordinates count y
 * downwards from the top while canvas positions count y upwards, so a canvas position (0, 300) is
 * screen point (360, 340).
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::RectSpec;
using uitest::SoftwareTarget;
using uitest::UiFixture;

// Leaves a margin for rounding in blending: a channel of 241 still passes and 240 does not. All
// three channels must be high, so a pure red or a half-faded pixel is not white.
bool IsWhite(SDL_Color c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}
// The counterpart for places where nothing was painted. It relies on Draw() clearing to black, so
// an untouched pixel reads as black.
bool IsBlack(SDL_Color c) {
    return c.r < 15 && c.g < 15 && c.b < 15;
}

// Screens of 720 x 1280 pixels: one pixel per canvas unit, origin of the canvas at (360, 640).
class UiDrawTest : public ::testing::Test, public UiFixture {
protected:
    // The target and the fixture's screen must have the same size, otherwise the pixel positions
    // worked out from canvas units in these tests would no longer match.
    UiDrawTest() : target(720, 1280) { SetScreen(720, 1280); }

    GameObject& MakeDrawCanvas() { return MakeCanvas("Canvas"); }
    // Takes the Canvas component from the object, which must have one, as the pointer is
    // dereferenced unchecked. Each call is one full frame, which the text tests use to count
    // renders per frame.
    void Draw(GameObject& canvas) { target.DrawFrame(Color::Black(), *canvas.GetComponent<Canvas>()); }

    SoftwareTarget target;
};

// Each case fills the same white square in another way and probes points on both sides of the cut.
// A quarter from the right, for example, keeps x 410..460, so x 450 must be white and x 400 black.
// A radial quarter clockwise from the top keeps the upper right quadrant, where (410, 590) lies.
TEST_F(UiDrawTest, FillAmountsKeepTheExpectedPartOfTheImage) {
    ASSERT_TRUE(target.Ready());
    struct Case {
        const char* name;
        ImageFillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> filled;  // screen points inside the kept part
        std::vector<Vec2> empty;   // screen points of the image left out
    };
    // The image is 200 x 200 at the centre: x 260..460, y 540..740 on screen.
    const Case cases[] = {
        {"horizontal half from the left",
         ImageFillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.5f,
         {{270, 640}, {350, 560}},
         {{370, 640}, {450, 720}}},
        {"horizontal quarter from the right",
         ImageFillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.25f,
         {{450, 640}},
         {{400, 640}, {270, 640}}},
        {"vertical quarter from the bottom",
         ImageFillMethod::Vertical,
         FillOrigin::Bottom,
         true,
         0.25f,
         {{360, 730}, {270, 700}},
         {{360, 680}, {360, 550}}},
        {"vertical half from the top",
         ImageFillMethod::Vertical,
         FillOrigin::Top,
         true,
         0.5f,
         {{360, 560}},
         {{360, 720}}},
        {"radial quarter from the top, clockwise",
         ImageFillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {{410, 590}, {450, 550}},
         {{310, 590}, {410, 690}, {310, 690}}},
        {"radial quarter from the bottom, counter-clockwise",
         ImageFillMethod::Radial360,
         FillOrigin::Bottom,
         false,
         0.25f,
         {{410, 690}},
         {{310, 690}, {410, 590}}},
        {"radial three quarters from the top",
         ImageFillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.75f,
         {{410, 590}, {410, 690}, {310, 690}},
         {{310, 590}}},
        {"an empty bar draws nothing",
         ImageFillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.0f,
         {},
         {{270, 640}, {450, 640}}},
        {"no fill method draws it whole",
         ImageFillMethod::None,
         FillOrigin::Left,
         true,
         0.0f,
         {{270, 640}, {450, 640}},
         {}},
    };
    // Every case builds its own canvas, so no fill setting carries over from the one before.
    for (const Case& c : cases) {
        GameObject& canvas = MakeDrawCanvas();
        // No colour is set, so the white checks below also depend on a new Image being plain
        // white.
        Image& image = MakeRect("Bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}})
                           .AddComponent<Image>();
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        Draw(canvas);
        for (const Vec2& p : c.filled)
            EXPECT_TRUE(IsWhite(target.Pixel(static_cast<int>(p.x), static_cast<int>(p.y))))
                << c.name << ": (" << p.x << ", " << p.y << ") should be filled";
        for (const Vec2& p : c.empty)
            EXPECT_TRUE(IsBlack(target.Pixel(static_cast<int>(p.x), static_cast<int>(p.y))))
                << c.name << ": (" << p.x << ", " << p.y << ") should be empty";
        // The canvas goes at once, before the next case creates another of the same name.
        scene.DestroyImmediate(canvas);
    }
}

// Three effects are checked in one frame: a mask cutting its child, a child showing inside the
// mask, and a group's alpha reaching a graphic below it. The two halves sit 300 units apart so
// that they don't overlap.
TEST_F(UiDrawTest, GroupAlphaAndMasksShapeWhatIsDrawn) {
    GameObject& canvas = MakeDrawCanvas();
    GameObject& viewport =
        MakeRect("Viewport", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    // The viewport has no graphic of its own, so what is seen inside it comes from its child.
    viewport.AddComponent<RectMask>();
    // Spans x 160..560 while the viewport spans x 310..410. The point x 460 is therefore inside
    // this image but outside the mask, and can only be black through clipping.
    MakeRect("Wide", viewport, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 50}})
        .AddComponent<Image>();
    GameObject& faded =
        MakeRect("Faded", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {100, 100}});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Anchored to both corners with no size of its own, it fills the 100 x 100 parent. The alpha
    // is set on the parent only, so the pixel read below proves that it is passed down.
    MakeRect("Inner", faded, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
    Draw(canvas);
    EXPECT_TRUE(IsWhite(target.Pixel(360, 640)));
    EXPECT_TRUE(IsBlack(target.Pixel(460, 640))) << "clipped by the mask";
    // White at alpha 0.5 over black gives 0.5 * 255 = 127.5, hence 128 with a tolerance of 3 for
    // rounding in the blend.
    const SDL_Color half = target.Pixel(360, 340);
    EXPECT_NEAR(half.r, 128, 3) << "half the group's alpha over black";
}

TEST_F(UiDrawTest, TheRendererDrawsCanvasesInOrderAndSkipsOnesSwitchedOff) {
    // Must be set before the first Frame(), since the pixels below are read from this renderer's
    // surface and not from the fixture's target.
    rt.SetRenderer(Renderer::CreateOffscreen(BLADESPIN_ASSETS, 720, 1280));
    // Created before the lower canvas on purpose: if creation order decided, the white square
    // would cover the red one and the check on green would fail.
    GameObject& upper = MakeCanvas("Upper", 5);
    MakeRect("Red", upper, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}})
        .AddComponent<Image>()
        .SetColor(Color{1, 0, 0, 1});
    GameObject& lower = MakeCanvas("Lower", 0);
    // Covers x 260..460, the red square only x 310..410. So (360, 640) tells which of the two is
    // on top, and (440, 640) shows that the lower canvas is drawn as well.
    MakeRect("White", lower, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}})
        .AddComponent<Image>();
    // Asks for the surface on each call, so it reads the frame drawn last. The row offset uses the
    // pitch, as rows may be padded, and x * 4 needs a format of four bytes per pixel. SDL_GetRGBA
    // then sorts out the channel order of that format.
    auto pixel = [&](int x, int y) {
        const SDL_Surface* s = rt.GetRenderer()->OffscreenSurface();
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
        return SDL_Color{r, g, b, a};
    };
    Frame();
    EXPECT_EQ(pixel(360, 640).r, 255);
    EXPECT_EQ(pixel(360, 640).g, 0) << "the higher sorting order is drawn on top";
    EXPECT_TRUE(IsWhite(pixel(440, 640)));
    upper.GetComponent<Canvas>()->SetEnabled(false);
    Frame();
    EXPECT_TRUE(IsWhite(pixel(360, 640))) << "a canvas switched off is not drawn";
    lower.GetComponent<Canvas>()->SetEnabled(false);
    Frame();
    // With both canvases off, this also shows that the earlier frame's white square is not left
    // standing on the surface.
    EXPECT_FALSE(IsWhite(pixel(360, 640)));
}

// Counts how often text is rasterised, apart from how often it is drawn. Fades, moves and small
// scale changes must reuse the existing picture, while new text, colour or font size must cost
// exactly one render.
TEST_F(UiDrawTest, ATextRendersAgainOnlyWhenItsTextOrStyleChanges) {
    GameObject& canvas = MakeDrawCanvas();
    GameObject& object =
        MakeRect("Label", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 80}});
    Text& label = object.AddComponent<Text>();
    label.SetText("Level 1");
    label.SetFontSize(40);
    label.SetOutlineWidth(2);
    // A reference and not a copy, so the counter read through it keeps moving with each Draw().
    const RenderStats& stats = target.Context().Stats();
    Draw(canvas);
    const long long first = stats.textRenders;
    // Without at least one render here, the steps expecting 0 would pass even if the label were
    // never drawn.
    ASSERT_GE(first, 1);
    struct Step {
        const char* name;
        std::function<void()> change;
        int renders;
    };
    // The steps build on each other, and their order matters: the scale of 1.2 stays on until it
    // becomes 3, and the last step needs the picture made at 3 to shrink from.
    const Step steps[] = {
        {"steady frames", [] {}, 0},
        {"the same text again", [&] { label.SetText("Level 1"); }, 0},
        {"a fade", [&] { label.SetAlpha(0.3f); }, 0},
        {"a press punch",
         [&] {
             object.GetTransform().SetLocalScale({1.2f, 1.2f, 1});
         },
         0},
        {"a moved label",
         [&] {
             Rect(object).SetAnchoredPosition({50, 20});
         },
         0},
        {"new text", [&] { label.SetText("Level 2"); }, 1},
        {"a new colour",
         [&] {
             label.SetColor(Color{1, 0.8f, 0, 0.3f});
         },
         1},
        {"a new size", [&] { label.SetFontSize(48); }, 1},
        {"popped to three times its size: sharp at that size",
         [&] {
             object.GetTransform().SetLocalScale({3, 3, 1});
         },
         1},
        {"shrinking a little",
         [&] {
             // Going down from 3 to 2.2 keeps the larger picture, which has more than enough
             // pixels for the smaller size.
             object.GetTransform().SetLocalScale({2.2f, 2.2f, 1});
         },
         0},
    };
    long long before = stats.textRenders;
    for (const Step& step : steps) {
        step.change();
        // Three frames per step tell one render for a change from one render per frame, which
        // would count 3.
        for (int i = 0; i < 3; ++i) Draw(canvas);
        EXPECT_EQ(stats.textRenders - before, step.renders) << step.name;
        before = stats.textRenders;
    }
    // 48 * 3 = 144 pixels: the font size times the scale of the pop. The label is at scale 2.2 by
    // now, so this also shows that the shrink left the style as it was.
    EXPECT_EQ(label.LastStyle().pixelSize, 48 * 3);
}

// The search must end on the largest size between 8 and 50 whose text fits the 200 units of width,
// and must not run again while nothing changes.
TEST_F(UiDrawTest, BestFitShrinksALongTextIntoItsRectOnce) {
    GameObject& canvas = MakeDrawCanvas();
    GameObject& object =
        MakeRect("Name", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}});
    Text& name = object.AddComponent<Text>();
    name.SetText("The Incredibly Long Monster Name");
    name.SetBestFit(true);
    name.SetMinSize(8);
    name.SetMaxSize(50);
    Draw(canvas);
    // LastStyle() is read after Draw(), as the fitted size is found while drawing. At scale 1 its
    // pixel size can be compared directly with the limits set above.
    const int pixels = name.LastStyle().pixelSize;
    EXPECT_LT(pixels, 50);
    EXPECT_GE(pixels, 8);
    const Vec2 size = target.Context().MeasureText(name.GetText(), name.LastStyle());
    // The half pixel over the width of 200 allows for fractions in the measured text.
    EXPECT_LE(size.x, 200.5f);
    // A copy, so raising the size by one pixel leaves the label alone. The fit is the largest only
    // if this next size is already too wide.
    TextStyle bigger = name.LastStyle();
    bigger.pixelSize += 1;
    EXPECT_GT(target.Context().MeasureText(name.GetText(), bigger).x, 200.5f) << "the largest size that fits";
    const long long renders = target.Context().Stats().textRenders;
    for (int i = 0; i < 5; ++i) Draw(canvas);
    EXPECT_EQ(target.Context().Stats().textRenders, renders) << "the fit is searched once";

    // Changing the text has to start a new fit: keeping the small size found for the long name
    // would fail here.
    name.SetText("Short");
    Draw(canvas);
    EXPECT_EQ(name.LastStyle().pixelSize, 50) << "a short text takes the largest size";
}

// A panel, a button with an outlined caption and a fill bar, saved as a PNG to look at, with a few
// pixels checked.
TEST_F(UiDrawTest, RendersAPanelWithAButtonAndABar) {
    // The panel is 560 x 700 at the centre, so it covers x 80..640 and y 290..990 on screen. The
    // positions of everything inside it are relative to that rectangle.
    GameObject& canvas = MakeDrawCanvas();
    GameObject& panel =
        MakeRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 700}});
    panel.AddComponent<Image>().SetColor(Color::FromRgb(0x2B3A67));
    // Anchored to the panel's whole top edge, so its width is the panel's less 40: 560 - 40 = 520.
    // The pivot on its own top edge puts that edge 30 units below the panel's.
    GameObject& title = MakeRect("Title", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-40, 90}});
    Text& titleText = title.AddComponent<Text>();
    titleText.SetText("Level Complete!");
    titleText.SetFont(FontFace::Bold);
    titleText.SetFontSize(56);
    titleText.SetOutlineWidth(4);
    titleText.SetBestFit(true);
    titleText.SetMaxSize(56);

    GameObject& button = MakeRect("btnPlay", panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {320, 110}});
    button.AddComponent<Image>().SetColor(Color::FromRgb(0xF2A541));
    button.AddComponent<Button>();
    GameObject& caption = MakeRect("Text", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Text& captionText = caption.AddComponent<Text>();
    captionText.SetText("PLAY");
    captionText.SetFont(FontFace::Bold);
    captionText.SetFontSize(54);
    captionText.SetOutlineWidth(3);
    captionText.SetOutlineColor(Color::FromRgb(0x5A3200));

    // Centred 40 units above the middle, this is x 140..580 and y 578..622 on screen, which makes
    // y 600 the middle row of the bar.
    GameObject& track =
        MakeRect("HpTrack", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {440, 44}});
    track.AddComponent<Image>().SetColor(Color::FromRgb(0x111111));
    // The size of -8 is taken off the stretched parent size, leaving a rim of 4 units of track
    // around a fill of 432 x 36.
    GameObject& fill = MakeRect("HpFill", track, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8}});
    Image& bar = fill.AddComponent<Image>();
    bar.SetColor(Color::FromRgb(0xE0443E));
    bar.SetFillMethod(ImageFillMethod::Horizontal);
    // 60 % of 432 is 259.2, so from x 144 the fill ends near x 403. The probe at x 160 lands on
    // the fill and the one at x 560 on the track.
    bar.SetFillAmount(0.6f);

    GameObject& ring =
        MakeRect("Cooldown", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {120, 120}});
    Image& sweep = ring.AddComponent<Image>();
    sweep.SetColor(Color::FromRgb(0x7FD1AE));
    sweep.SetFillMethod(ImageFillMethod::Radial360);
    sweep.SetFillOrigin(FillOrigin::Top);
    sweep.SetFillAmount(0.7f);
    ring.GetTransform().SetLocalRotation(0);

    Draw(canvas);
    const std::string path = ::testing::TempDir() + "ui_render_check.png";
    // IMG_SavePNG returns 0 on success. The error text is only printed when the check fails.
    EXPECT_EQ(IMG_SavePNG(target.Surface(), path.c_str()), 0) << IMG_GetError();

    // A point near the panel's upper left corner. The panel is opaque, so its colour must come
    // through exactly, with 0x2B as the red and 0x67 as the blue byte of 0x2B3A67.
    const SDL_Color panelPixel = target.Pixel(100, 330);
    EXPECT_EQ(panelPixel.r, 0x2B);
    EXPECT_EQ(panelPixel.b, 0x67);
    // The bar: filled on its left 60 %, the dark track beyond.
    const SDL_Color left = target.Pixel(360 - 200, 600);
    const SDL_Color right = target.Pixel(360 + 200, 600);
    EXPECT_EQ(left.r, 0xE0);
    EXPECT_EQ(right.r, 0x11);
    // The caption put pixels of its own inside the button (y 1165..1055 from the top edge of the screen).
    int captionPixels = 0;
    for (int y = 1000; y < 1100; ++y)
        for (int x = 220; x < 500; ++x) {
            const SDL_Color c = target.Pixel(x, y);
            captionPixels += (c.r != 0xF2 || c.g != 0xA5 || c.b != 0x41) ? 1 : 0;
        }
    EXPECT_GT(captionPixels, 500);
}

}  // namespace
}  // namespace engine
