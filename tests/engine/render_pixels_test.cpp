/*
 * Renders small scenes offscreen and compares chosen pixels with the colours expected there. The
 * tests share two helpers: one places a sprite in the world, the other compares a pixel within a
 * tolerance. Between them they cover the saved screenshot, sort order, materials, masks and the
 * placing of the quad. A pixel is looked up either by screen position or by world position, and
 * always after Frame has drawn the scene.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <set>

#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render_test::RenderFixture;
using render_test::Rgba;

// Position and size are in world units. The renderer is returned so that a caller can go on to set
// its layer, order, material or pivot before the frame is drawn.
SpriteRenderer& AddSprite(Scene& scene, const char* name, const char* sprite, Vec2 position,
                          Vec2 size = {3, 3}) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite({sprite});
    renderer.SetSize(size);
    return renderer;
}

// Compares red, green and blue only; alpha is not checked. The tolerance absorbs rounding in
// blending and scaling, and callers pass 1 where the two pixels should be the same.
void ExpectColor(const Rgba& p, int r, int g, int b, const char* what, int tolerance = 8) {
    EXPECT_NEAR(p.r, r, tolerance) << what;
    EXPECT_NEAR(p.g, g, tolerance) << what;
    EXPECT_NEAR(p.b, b, tolerance) << what;
}

TEST(RenderPixels, HeadlessScreenshotOfRealSpritesIsAPicture) {
    RenderFixture fx(270, 480);
    // The shipped art when it is there, else the test squares.
    const std::filesystem::path shipped = BLADESPIN_ASSETS;
    // This one file decides for all three sprites, so the picture is either wholly shipped art or
    // wholly test squares, never a mix.
    const bool haveArt = std::filesystem::exists(shipped / "sprites" / "monster_1001.svg");
    // The new renderer reads from the shipped folder and keeps the 270 by 480 size that the checks
    // below rely on.
    if (haveArt) fx.Rt().SetRenderer(Renderer::CreateOffscreen(shipped, 270, 480));
    Scene& scene = fx.GetScene();
    AddSprite(scene, "bg", haveArt ? "bg_normal" : "blue", {0, 0}, haveArt ? Vec2{} : Vec2{7.2f, 12.8f})
        .SetSortingLayer("Background");
    AddSprite(scene, "monster", haveArt ? "monster_1001" : "red", {0, 2}, haveArt ? Vec2{} : Vec2{3.2f, 3.2f})
        .SetSortingLayer("Monster");
    SpriteRenderer& knife = AddSprite(scene, "knife", haveArt ? "knife_3002" : "green", {0, -4},
                                      haveArt ? Vec2{} : Vec2{0.26f, 1.3f});
    knife.SetSortingLayer("Knife");
    knife.GetTransform().SetLocalRotation(15);
    fx.Frame();

    const auto path = fx.Assets() / "shots" / "headless.png";
    ASSERT_TRUE(fx.GetRenderer().SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 270);
    EXPECT_EQ(loaded->h, 480);
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which lets
    // the pixel be read below as px[0] to px[3].
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Every fourth pixel in both directions is sampled. More than three distinct colours are
    // required, so a blank or single-coloured image fails.
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 4)
        for (int x = 0; x < rgba->w; x += 4)
            colours.insert(static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    // The PNG matches the frame: the monster's centre pixel is the same in both.
    const Vec2 centre = fx.GetRenderer().LastView().WorldToScreen({0, 2});
    const Rgba frame = fx.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Rows are stepped by pitch in bytes, since a row may be longer than its width times 4.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(centre.y) * rgba->pitch +
                     static_cast<int>(centre.x) * 4;
    ExpectColor({px[0], px[1], px[2], px[3]}, frame.r, frame.g, frame.b, "png pixel", 1);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    EXPECT_GT(colours.size(), 3u);
    // With the shipped art the frame is also written to the temporary folder; the result of this
    // second save is not checked.
    if (haveArt)
        fx.GetRenderer().SaveScreenshot(std::filesystem::temp_directory_path() / "bladespin-render.png");
}

TEST(RenderPixels, SpritesLandWhereTheCameraPutsThemInSortOrder) {
    RenderFixture fx;
    Scene& scene = fx.GetScene();
    // The squares are 3 units wide: red spans x from -3.5 to -0.5, blue from 0.5 to 3.5 and green
    // from 1 to 4. So x = 0.7 lies in blue alone, while 2.5 lies in both blue and green, where
    // order 2 must win over order 1. The point (0, 5) is above all three and shows the background.
    AddSprite(scene, "red", "red", {-2, 0});
    AddSprite(scene, "blue", "blue", {2, 0}).SetSortingOrder(1);
    AddSprite(scene, "green over blue", "green", {2.5f, 0}).SetSortingOrder(2);
    fx.Frame();
    ExpectColor(fx.PixelAtWorld({-2, 0}), 255, 0, 0, "red");
    ExpectColor(fx.PixelAtWorld({0.7f, 0}), 0, 0, 255, "blue, left of green");
    ExpectColor(fx.PixelAtWorld({2.5f, 0}), 0, 255, 0, "green on top");
    ExpectColor(fx.PixelAtWorld({0, 5}), 0x1B, 0x1B, 0x2F, "background");
}

TEST(RenderPixels, MaterialsTintAndFlash) {
    struct Case {
        const char* what;
        Material material;
        Color color;
        Rgba expected;
    };
    // All cases start from a pure red sprite. The normal material carries green at full amount,
    // which must have no effect. A flash blends toward its colour by the amount: halfway from
    // (255, 0, 0) to white is (255, 128, 128). Tinting multiplies instead, so red times 0.5 gives
    // 128.
    const Case cases[] = {
        {"normal", {MaterialKind::Normal, Color::FromRgb(0x00FF00), 1.0f}, Color::White(), {255, 0, 0, 255}},
        {"flash at 0 keeps the sprite's colours",
         {MaterialKind::Flash, Color::White(), 0.0f},
         Color::White(),
         {255, 0, 0, 255}},
        {"flash at 1 is the flash colour",
         {MaterialKind::Flash, Color::White(), 1.0f},
         Color::White(),
         {255, 255, 255, 255}},
        {"flash at 0.5 is halfway",
         {MaterialKind::Flash, Color::White(), 0.5f},
         Color::White(),
         {255, 128, 128, 255}},
        {"flash toward blue",
         {MaterialKind::Flash, Color::FromRgb(0x0000FF), 1.0f},
         Color::White(),
         {0, 0, 255, 255}},
        {"tinted multiplies",
         {MaterialKind::Tinted, Color(0.5f, 1, 1), 0.0f},
         Color::White(),
         {128, 0, 0, 255}},
        {"renderer colour multiplies too",
         {MaterialKind::Normal, Color::White(), 0.0f},
         Color(0.5f, 0.5f, 0.5f),
         {128, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        RenderFixture fx(64, 64);
        // The test supplies its own camera to get a black background, so a sprite that failed to
        // draw would read as black and not as some shade of the expected colour.
        Camera& camera = fx.GetScene().CreateObject("Camera").AddComponent<Camera>();
        camera.SetBackgroundColor(Color::Black());
        SpriteRenderer& sprite = AddSprite(fx.GetScene(), "s", "red", {0, 0}, {8, 8});
        sprite.SetMaterial(c.material);
        sprite.SetColor(c.color);
        fx.Frame();
        ExpectColor(fx.Pixel(32, 32), c.expected.r, c.expected.g, c.expected.b, c.what, 10);
    }
}

TEST(RenderPixels, MaskInteractionShowsInsideOrOutsideTheMask) {
    struct Case {
        const char* what;
        SpriteMaskInteraction interaction;
        bool withMask;
        bool insideShown;
        bool outsideShown;
    };
    // The last two cases fix what a missing mask means: it counts as an empty area, so nothing is
    // inside it and everything is outside.
    const Case cases[] = {
        {"no interaction ignores the mask", SpriteMaskInteraction::None, true, true, true},
        {"visible inside", SpriteMaskInteraction::VisibleInsideMask, true, true, false},
        {"visible outside", SpriteMaskInteraction::VisibleOutsideMask, true, false, true},
        {"inside with no mask shows nothing", SpriteMaskInteraction::VisibleInsideMask, false, false, false},
        {"outside with no mask shows everything", SpriteMaskInteraction::VisibleOutsideMask, false, true,
         true},
    };
    for (const auto& c : cases) {
        RenderFixture fx;
        SpriteRenderer& sprite = AddSprite(fx.GetScene(), "knife", "white", {0, 0}, {8, 8});
        sprite.SetMaskInteraction(c.interaction);
        if (c.withMask) {
            GameObject& maskObject = fx.GetScene().CreateObject("mask");
            // The mask is 4 wide and centred at x = -2, so it covers x from -4 to 0, the left half
            // of the 8 wide sprite. The probes at -2 and 2 therefore fall well inside and well
            // outside it.
            maskObject.GetTransform().SetPosition({-2, 0, 0});
            maskObject.AddComponent<SpriteMask>().SetSize({4, 8});
        }
        fx.Frame();
        // The sprite is white and the background's green is only 0x1B, so a threshold of 200 tells
        // the two apart clearly.
        const bool inside = fx.PixelAtWorld({-2, 0}).g > 200;
        const bool outside = fx.PixelAtWorld({2, 0}).g > 200;
        EXPECT_EQ(inside, c.insideShown) << c.what;
        EXPECT_EQ(outside, c.outsideShown) << c.what;
    }
}

TEST(RenderPixels, FlipsRotationAndPivotPlaceTheQuad) {
    // Left half red, right half blue.
    RenderFixture fx;
    render_test::WriteFile(fx.Assets() / "sprites" / "halves.svg",
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                           "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                           "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/></svg>");
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
        Vec2 pivot;
        Vec2 probe;
        Rgba expected;
    };
    // Probes sit where only the right placement gives the expected colour. A quarter turn
    // counter-clockwise moves the left point (-2, 0) to (0, -2), so red ends up below. With the
    // pivot at (0, 0) the 6 by 6 sprite covers 0 to 6 on both axes and its red half x from 0 to 3,
    // so (1, 4) is red; a centred sprite would end at y = 3 and miss that point.
    const Case cases[] = {
        {"plain: left is red", false, 0, {0.5f, 0.5f}, {-2, 0}, {255, 0, 0, 255}},
        {"flipped: left is blue", true, 0, {0.5f, 0.5f}, {-2, 0}, {0, 0, 255, 255}},
        {"turned 90 degrees counter-clockwise: red below",
         false,
         90,
         {0.5f, 0.5f},
         {0, -2},
         {255, 0, 0, 255}},
        {"pivot bottom-left: the sprite sits up and right", false, 0, {0, 0}, {1, 4}, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        RenderFixture local;
        // The image goes into this case's own asset folder, and before the sprite that names it is
        // created and drawn.
        render_test::WriteFile(local.Assets() / "sprites" / "halves.svg",
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                               "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                               "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/></svg>");
        SpriteRenderer& sprite = AddSprite(local.GetScene(), "s", "halves", {0, 0}, {6, 6});
        sprite.SetFlipX(c.flipX);
        sprite.SetPivot(c.pivot);
        sprite.GetTransform().SetLocalRotation(c.rotation);
        local.Frame();
        ExpectColor(local.PixelAtWorld(c.probe), c.expected.r, c.expected.g, c.expected.b, c.what, 10);
    }
}

}  // namespace
}  // namespace engine
