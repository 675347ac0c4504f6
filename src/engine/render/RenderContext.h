#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextPreparer.h"

namespace engine {

class RasterCache;
class SpriteCache;
class TextCache;
class TexturePool;
class WorkerPool;

// The drawing API of one frame, handed to world drawables and screen layers (UI canvases).
//
// Contract:
// - Screen space is pixels of the real output (high-DPI included), origin top-left, y down; rotations are
//   counter-clockwise degrees. Use OutputSize() for layout; never assume 540 x 960.
// - The camera converts world units (y up) to screen pixels and back.
// - GetSprite rasterises an SVG (or loads a PNG) from assets/sprites/ at about the size it is shown
//   and caches it per (name, size bucket): ask with the pixel size you are about to draw, every frame;
//   only the first request of a bucket rasterises. Names are file names with or without the extension
//   ("monster_1001" or "monster_1001.svg"). A missing sprite returns a magenta/black checker and logs
//   once per name.
// - Inside the renderer's frame, a sprite that still needs a raster answers with no texture (and
//   SpriteAuthoredSize with a provisional 100 x 100) while the raster is made; the rest of that pass draws
//   nothing, and the renderer draws the frame again once every raster the pass asked for is ready (made
//   together, on worker threads). Drawing code needs nothing special for this: draw what you get.
// - GetText renders a text once per distinct (text, style) and caches it; asking again every frame costs
//   a lookup. Entries not asked for during a few seconds are evicted, so changing texts do not pile up.
// - Returned textures stay valid for the rest of the frame at least; hold the name, not the texture.
// - Draw calls clip to the top of the clip stack; PushClip intersects with the current clip.
// - Nothing here allocates in a steady frame (cache hits, fixed scratch buffers).
class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, std::filesystem::path assetsDir);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Sdl() const { return m_Renderer; }
    Vec2 OutputSize() const { return m_View.outputSize; }

    const CameraView& Camera() const { return m_View; }
    Vec2 WorldToScreen(Vec2 world) const { return m_View.WorldToScreen(world); }
    Vec2 ScreenToWorld(Vec2 screen) const { return m_View.ScreenToWorld(screen); }
    float PixelsPerUnit() const { return m_View.PixelsPerUnit(); }

    SpriteTexture GetSprite(std::string_view name, int pixelWidth, int pixelHeight);
    // The same sprite as a white silhouette with the sprite's alpha (for flash blends).
    SpriteTexture GetSpriteSilhouette(std::string_view name, int pixelWidth, int pixelHeight);
    // Authored size in pixels at 100 px per world unit; the placeholder's 100 x 100 when missing.
    Vec2 SpriteAuthoredSize(std::string_view name);

    TextureView GetText(std::string_view text, const TextStyle& style);
    // A number (digits and the signs around them, one line) laid out on its style's glyph atlas: a text
    // that changes every frame makes no texture. False for any other text, which GetText serves. `run`
    // is the caller's, handed back each frame; it is laid out again only when the text or style changed.
    bool GetGlyphRun(std::string_view text, const TextStyle& style, GlyphRun& run);
    // GetGlyphRun is false only because the style's atlas is still being filled (over the next frames).
    bool GlyphRunPending(std::string_view text, const TextStyle& style) const;
    // The size in pixels GetText would return, without making a texture (a wrapped text is rendered to
    // find its line breaks, and the pixels dropped).
    Vec2 MeasureText(std::string_view text, const TextStyle& style);
    // Keeps a text rendered (made now when missing) until released: see TextCache::Hold.
    void HoldText(std::string_view text, const TextStyle& style);
    void ReleaseText(std::string_view text, const TextStyle& style);
    // Asks `preparer` for its texts at the end of a later frame (a few preparers a frame, at most one
    // text rendered a frame), once. ForgetTextPreparer before it goes.
    void PrepareTextsLater(TextPreparer& preparer);
    void ForgetTextPreparer(TextPreparer& preparer);

    void DrawTexture(SDL_Texture* texture, const TextureDraw& draw);
    // Any parallelogram (a sprite under a sheared or mirrored parent): corners top-left, top-right,
    // bottom-right, bottom-left of the source rectangle, in screen pixels.
    void DrawQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const UvRect& source, Color color,
                  BlendMode blend = BlendMode::Alpha);
    // The part of the quad that `fill` keeps (a bar or a clock sweep), through SDL_RenderGeometry.
    void DrawTextureFilled(SDL_Texture* texture, const TextureDraw& draw, const ImageFill& fill);
    // Triangles; `indices` may be empty for a plain triangle list.
    void DrawGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha);
    void FillRect(const ScreenRect& rect, Color color);

    void PushClip(const ScreenRect& rect);
    void PopClip();
    // The current clip; the whole output when the stack is empty.
    ScreenRect CurrentClip() const;

    // Screen rectangles of this frame's active sprite masks (SpriteMask components), in hierarchy order.
    std::span<const ScreenRect> MaskRects() const { return {m_MaskRects.data(), m_MaskRects.size()}; }

    const RenderStats& Stats() const { return m_Stats; }

    // Sprite and text rasters persist between runs in this folder (an empty path: not at all).
    void SetRasterCacheDirectory(const std::filesystem::path& directory);
    const RasterCache* GetRasterCache() const { return m_RasterCache.get(); }
    // Returns once every raster handed to the disk cache has been written.
    void FlushRasterCache();

    // On an accelerated renderer, consecutive triangles, copies and fills that share a texture and blend
    // are drawn by one SDL_RenderGeometry call (a clip change or another texture ends the batch). The
    // software renderer keeps plain copies, which are cheaper there than triangles.
    void SetBatching(bool batching);
    // Off (window renderers): a frame never waits for a sprite's raster; one with nothing to stand in
    // for it is drawn as nothing until a worker has made it (SpriteCache::SetWaitForRasters). On
    // (offscreen: tests, screenshots), every frame is drawn whole.
    void SetWaitForSprites(bool wait);
    // Draws what is batched; the Renderer calls it before anything reads or presents the target.
    void FlushBatch();

    // Frame boundaries, called by the Renderer.
    // A probe pass draws nothing; it only finds the sprites the frame needs.
    void BeginFrame(const CameraView& view, bool probe = false);
    void EndFrame();
    // While on, sprites that need a raster are queued rather than made (see the contract above).
    void SetDeferSprites(bool defer);
    // Makes the queued rasters; true when the pass must be drawn again.
    bool ResolveDeferredSprites();
    void ClearMaskRects() { m_MaskRects.clear(); }
    void AddMaskRect(const ScreenRect& rect) { m_MaskRects.push_back(rect); }
    SpriteCache& Sprites() { return *m_Sprites; }
    TextCache& Texts() { return *m_Texts; }

private:
    static constexpr int kMaxClipDepth = 16;
    static constexpr int kWhiteSide = 3;
    static constexpr int kMaxFillVertices = 16;
    static constexpr int kMaxBatchVertices = 4096;
    static constexpr int kMaxBatchIndices = kMaxBatchVertices * 3 / 2;
    // Texture bytes released after which the C heap is trimmed.
    static constexpr long long kTrimAfterBytes = 2ll * 1024 * 1024;

    // Preparers asked a frame at most, and texts rendered for them.
    static constexpr int kPreparersPerFrame = 8;
    static constexpr long long kPreparedRendersPerFrame = 1;
    // Texts asked ahead wait for a frame that made no texture, raster or text of its own, this many
    // frames at most: one rendered on top of an upload or a raster made the frame twice as long.
    static constexpr int kMaxBusyFrames = 30;

    void ApplyClip();
    SDL_Texture* WhiteTexture();
    void TrimHeapAfterReleases();
    void PrepareTextsAhead();
    // Textures, bands, rasters, texts and destroys made so far.
    long long WorkDone() const;
    SpriteTexture Noted(const SpriteTexture& sprite);
    static std::array<Vec2, 4> QuadCorners(const TextureDraw& draw);
    static UvRect FlippedSource(const TextureDraw& draw);
    bool CopyAxisAligned(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const UvRect& source,
                         Color color, BlendMode blend);
    void SubmitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount, BlendMode blend);
    void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                int indexCount, BlendMode blend);
    void Batch(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
               int indexCount, BlendMode blend);

    SDL_Renderer* m_Renderer;
    CameraView m_View;
    RenderStats m_Stats;
    // Before the caches: they post work to the pool, which writes to the disk cache, and goes first.
    std::unique_ptr<RasterCache> m_RasterCache;
    std::unique_ptr<WorkerPool> m_Workers;
    // Before the caches, which hand it the textures they let go of.
    std::unique_ptr<TexturePool> m_TexturePool;
    std::unique_ptr<SpriteCache> m_Sprites;
    std::unique_ptr<TextCache> m_Texts;
    std::array<ScreenRect, kMaxClipDepth> m_ClipStack{};
    int m_ClipDepth = 0;
    // A sprite of this pass is still being made: the pass is drawn again, so it draws nothing more.
    bool m_Discarding = false;
    std::vector<ScreenRect> m_MaskRects;
    std::vector<SDL_Vertex> m_ScratchVertices;
    std::vector<int> m_ScratchIndices;
    bool m_Batching = false;
    SDL_Texture* m_BatchTexture = nullptr;
    BlendMode m_BatchBlend = BlendMode::Alpha;
    // Fixed capacity: a full batch is drawn rather than grown.
    std::vector<SDL_Vertex> m_BatchVertices;
    std::vector<int> m_BatchIndices;
    [[maybe_unused]] long long m_TrimmedAtReleased = 0;  // only where the C library can trim
    // Plain fills on the accelerated renderer sample it, so they share the textured draws' shader.
    SDL_Texture* m_White = nullptr;
    // Waiting to be asked for their texts, oldest first from m_PreparerNext.
    std::vector<TextPreparer*> m_Preparers;
    std::size_t m_PreparerNext = 0;
    long long m_WorkAtFrameStart = 0;
    int m_BusyFrames = 0;
};

}  // namespace engine
