#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

// Screen space is the output in pixels: origin at the top-left corner, x to the right, y down.
// Rotations are in degrees, counter-clockwise as the viewer sees them (the sense of Transform rotations).

// An axis-aligned rectangle in screen pixels.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

// A sub-rectangle of a texture in 0..1 texture coordinates (origin top-left), independent of the pixel
// size the texture was rasterised at.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

enum class BlendMode { Alpha, Additive };

// One textured quad: `position` is where the pivot lands; pivot (0,0) is the quad's top-left corner,
// (0.5,0.5) its centre. Colour multiplies the texture (alpha included). With no texture the quad is
// filled with the colour.
struct TextureDraw {
    Vec2 position;
    Vec2 size;
    float rotation = 0.0f;
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    UvRect source;
    BlendMode blend = BlendMode::Alpha;
};

// A vertex for DrawGeometry: screen pixels, colour, texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// Partial drawing of an image, as progress bars and cooldown rings need.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: Bottom/Right/Top/Left, where the sweep starts.
enum class FillOrigin { Left, Right, Bottom, Top };
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1.0f;
    bool clockwise = true;
};

// The two faces the game ships (assets/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf).
enum class FontFace { Regular, Bold };
enum class TextAlign { Left, Center, Right };

// Everything that changes the pixels of a text texture; part of the text cache key with the text.
struct TextStyle {
    FontFace font = FontFace::Regular;
    int pixelSize = 32;
    Color color = Color::White();
    // Outline thickness in pixels; 0 = none.
    int outlinePixels = 0;
    Color outlineColor = Color::Black();
    // Wrap lines at this width in pixels; 0 = one line (explicit newlines still break).
    int wrapWidth = 0;
    // Alignment of wrapped lines inside the block.
    TextAlign align = TextAlign::Left;

    bool operator==(const TextStyle&) const = default;
};

// A cached texture with its size in pixels. Owned by the cache; valid until the cache evicts it (never
// during the frame it was returned in).
struct TextureView {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

// A short text laid out glyph by glyph on its style's glyph atlas (see TextCache): one quad a glyph, in
// the text's pixels from its top-left corner, with the atlas rectangle it samples. The caller owns it and
// hands it back every frame; it is laid out again only when the text, the style or the atlas changed.
struct GlyphQuad {
    ScreenRect rect;
    UvRect uv;
};
struct GlyphRun {
    static constexpr int kMaxGlyphs = 24;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int count = 0;
    std::array<GlyphQuad, kMaxGlyphs> glyphs{};
    // What it was laid out for.
    std::array<char, kMaxGlyphs> text{};
    int length = 0;
    TextStyle style;
    std::uint64_t atlas = 0;
};

// A sprite ready to draw: the texture rasterised near the requested size, and the sprite's authored size
// in pixels at 100 pixels per world unit (the SVG's width and height). A missing sprite comes back as the
// placeholder checker with `missing` set.
struct SpriteTexture {
    TextureView view;
    Vec2 authoredSize;
    bool missing = false;
};

// What a texture holds, for the memory account.
// Reusable: let go of and kept a few seconds for a raster of the same size (TexturePool).
enum class TextureKind : std::uint8_t { Sprite, Silhouette, Text, Placeholder, Reusable };
inline constexpr std::size_t kTextureKindCount = 5;

// Live textures of one kind: how many, the bytes of their pixels (4 a pixel), and the most bytes held
// at once.
struct TextureTally {
    long long count = 0;
    long long bytes = 0;
    long long peakBytes = 0;
};

// Counters since the context was made; tests and benchmarks compare them across frames.
struct RenderStats {
    // SVG rasterisations and PNG decodes (the disk cache's loads are counted apart).
    long long rasterisations = 0;
    // Rasters loaded from the disk cache instead of rasterised.
    long long rasterLoads = 0;
    long long textRenders = 0;
    // Texts loaded from the disk cache instead of rendered.
    long long textLoads = 0;
    // Textures created from pixels (sprites, silhouettes, texts, the placeholder).
    long long textureUploads = 0;
    // Bands of a large raster handed to its texture (one a frame while it goes up in bands).
    long long bandUploads = 0;
    // Textures destroyed (released rasters, evicted texts and atlases).
    long long textureDestroys = 0;
    long long drawCalls = 0;
    long long frames = 0;
    std::array<TextureTally, kTextureKindCount> textures{};
    // The most texture bytes of all kinds held at once.
    long long texturePeakBytes = 0;
    // Bytes of every texture destroyed so far.
    long long textureReleasedBytes = 0;
    // Source files kept in memory to rasterise from (SVG text, font faces).
    long long sourceBytes = 0;

    // A texture made from pixels (counted as an upload) and one destroyed.
    void AddTexture(TextureKind kind, int width, int height);
    void RemoveTexture(TextureKind kind, int width, int height);
    // A texture that changes kind (into the pool and out of it): neither made nor destroyed.
    void KeepTexture(TextureKind kind, int width, int height);
    void ForgetTexture(TextureKind kind, int width, int height);
    long long TextureBytes() const;
};

template <>
struct EnumNames<BlendMode> {
    static constexpr std::pair<std::string_view, BlendMode> values[] = {{"Alpha", BlendMode::Alpha},
                                                                        {"Additive", BlendMode::Additive}};
};
template <>
struct EnumNames<FontFace> {
    static constexpr std::pair<std::string_view, FontFace> values[] = {{"Regular", FontFace::Regular},
                                                                       {"Bold", FontFace::Bold}};
};
template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<std::string_view, TextAlign> values[] = {
        {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> values[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}};
};
template <>
struct EnumNames<FillOrigin> {
    static constexpr std::pair<std::string_view, FillOrigin> values[] = {{"Left", FillOrigin::Left},
                                                                         {"Right", FillOrigin::Right},
                                                                         {"Bottom", FillOrigin::Bottom},
                                                                         {"Top", FillOrigin::Top}};
};

}  // namespace engine
