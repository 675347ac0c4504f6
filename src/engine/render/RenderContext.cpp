/*
 * Turns draws of textures, quads, partial fills and triangles into SDL renderer calls, and fronts
 * the sprite and text caches they draw from. Draws are dropped while m_Discarding is set or the
 * current clip is empty; the rest go straight to SDL or, with batching on, into buffers that
 * FlushBatch submits when texture, blend, clip or frame changes. BeginFrame resets clip and
 * discarding, and EndFrame flushes before the caches and the texture pool close their frame. A
 * lookup can set m_Discarding part way through a frame, and it then holds until the next
 * BeginFrame.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/RasterCache.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/TexturePool.h"
#include "engine/render/WorkerPool.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The point of a parallelogram at (u, v) of its unit square (v down), from its corners TL, TR, BR, BL.
Vec2 AtUnit(const std::array<Vec2, 4>& c, float u, float v) {
    // Corner 2 is never read: at (1, 1) the sum gives TR + BL - TL, which is BR in a
    // parallelogram.
    return c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v;
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -90.0f;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
    }
    return -90.0f;
}

// Where a ray from the centre at `degrees` (y up) leaves the unit square, in unit coordinates (v down).
Vec2 SquareEdge(float degrees) {
    const float r = degrees * kDegToRad;
    const float dx = std::cos(r);
    const float dy = std::sin(r);
    // Stretches the direction until its larger part is 0.5, the distance from the centre to a
    // side. At 45 degrees both parts are 0.7071, t is 0.7071 and the result is (1, 0), the top
    // right corner.
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f - dy * t};
}

// The kept region of the unit square as a convex fan around points[0]; returns the point count.
int FillPolygon(const ImageFill& fill, Vec2* points, int capacity) {
    const float amount = Clamp01(fill.amount);
    if (fill.method == FillMethod::Horizontal) {
        // Grows from the left unless the origin is Right: an amount of 0.25 from Right keeps 0.75
        // to 1, from any other origin 0 to 0.25.
        const float a = fill.origin == FillOrigin::Right ? 1.0f - amount : 0.0f;
        const float b = fill.origin == FillOrigin::Right ? 1.0f : amount;
        points[0] = {a, 0};
        points[1] = {b, 0};
        points[2] = {b, 1};
        points[3] = {a, 1};
        return 4;
    }
    if (fill.method == FillMethod::Vertical) {
        const float top = fill.origin == FillOrigin::Top ? 0.0f : 1.0f - amount;
        const float bottom = fill.origin == FillOrigin::Top ? amount : 1.0f;
        points[0] = {0, top};
        points[1] = {1, top};
        points[2] = {1, bottom};
        points[3] = {0, bottom};
        return 4;
    }
    // Radial: the centre, the start edge point, every corner inside the sweep, the end edge point.
    const float start = StartAngle(fill.origin);
    // Angles run with y up, so a clockwise sweep is negative.
    const float sweep = 360.0f * amount * (fill.clockwise ? -1.0f : 1.0f);
    int n = 0;
    points[n++] = {0.5f, 0.5f};
    points[n++] = SquareEdge(start);
    const float direction = fill.clockwise ? -1.0f : 1.0f;
    // Corners sit at 45 + 90k degrees; walk them in the sweep's direction.
    float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
    // The floor gives the corner at or before the start, which suits a clockwise walk; the other
    // way begins one further. From Bottom (-90) that is -135 clockwise and -45 counter-clockwise.
    if (direction > 0) corner += 90.0f;
    // One place is kept free for the end point. From Bottom, clockwise, half filled: the sweep is
    // -180, the corners at -135 and -225 lie 45 and 135 along it, and -315 at 225 ends the walk,
    // giving five points with centre, start and end.
    for (int i = 0; i < 5 && n < capacity - 1; ++i, corner += 90.0f * direction) {
        const float travelled = (corner - start) * direction;
        if (travelled <= 0.0f) continue;
        if (travelled >= std::abs(sweep)) break;
        points[n++] = SquareEdge(corner);
    }
    points[n++] = SquareEdge(start + sweep);
    return n;
}

}  // namespace

// The sprite and text caches are handed *m_Workers and *m_TexturePool, so both must exist first.
// Members are initialised in the order the class declares them, whatever order this list has, so
// moving a declaration can break this.
RenderContext::RenderContext(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : m_Renderer(renderer),
      m_Workers(std::make_unique<WorkerPool>()),
      m_TexturePool(std::make_unique<TexturePool>(renderer, m_Stats)),
      m_Sprites(std::make_unique<SpriteCache>(renderer, assetsDir / "sprites", m_Stats, *m_Workers,
                                              *m_TexturePool)),
      m_Texts(std::make_unique<TextCache>(assetsDir / "fonts", m_Stats, *m_Workers, *m_TexturePool)) {
    m_MaskRects.reserve(16);
    m_Preparers.reserve(256);
    m_ScratchVertices.reserve(kMaxFillVertices);
    m_ScratchIndices.reserve(kMaxFillVertices * 3);
    m_BatchVertices.reserve(kMaxBatchVertices);
    m_BatchIndices.reserve(kMaxBatchIndices);
}

RenderContext::~RenderContext() {
    // The caches' textures go while the renderer exists; queued disk writes finish before the disk cache.
    m_Texts.reset();
    m_Sprites.reset();
    m_TexturePool.reset();
    if (m_White) {
        SDL_DestroyTexture(m_White);
        m_Stats.RemoveTexture(TextureKind::Placeholder, kWhiteSide, kWhiteSide);
    }
    m_Workers.reset();
}

// The argument is looked up before this body runs, so NeedsRedraw already reflects that lookup.
// Once set, m_Discarding stays set and the remaining draws of the frame are skipped.
SpriteTexture RenderContext::Noted(const SpriteTexture& sprite) {
    m_Discarding = m_Discarding || m_Sprites->NeedsRedraw();
    return sprite;
}

SpriteTexture RenderContext::GetSprite(std::string_view name, int pixelWidth, int pixelHeight) {
    return Noted(m_Sprites->Get(name, pixelWidth, pixelHeight, false));
}

SpriteTexture RenderContext::GetSpriteSilhouette(std::string_view name, int pixelWidth, int pixelHeight) {
    return Noted(m_Sprites->Get(name, pixelWidth, pixelHeight, true));
}

Vec2 RenderContext::SpriteAuthoredSize(std::string_view name) {
    const Vec2 size = m_Sprites->AuthoredSize(name);
    m_Discarding = m_Discarding || m_Sprites->NeedsRedraw();
    return size;
}

void RenderContext::SetRasterCacheDirectory(const std::filesystem::path& directory) {
    // Queued jobs may still use the old cache, so they finish before the assignment below destroys
    // it. Both caches must then get the new pointer, or null for an empty directory, before any
    // further lookup.
    m_Workers->Drain();
    m_RasterCache = directory.empty() ? nullptr : std::make_unique<RasterCache>(directory);
    m_Sprites->SetDiskCache(m_RasterCache.get());
    m_Texts->SetDiskCache(m_RasterCache.get());
}

void RenderContext::FlushRasterCache() {
    m_Workers->Drain();
}

void RenderContext::SetBatching(bool batching) {
    // Triangles gathered so far are drawn now; with batching turned off, later draws would
    // otherwise land beneath them.
    FlushBatch();
    m_Batching = batching;
}

void RenderContext::SetWaitForSprites(bool wait) {
    m_Sprites->SetWaitForRasters(wait);
}

void RenderContext::SetDeferSprites(bool defer) {
    m_Sprites->SetDeferring(defer);
}

bool RenderContext::ResolveDeferredSprites() {
    return m_Sprites->ResolveDeferred();
}

TextureView RenderContext::GetText(std::string_view text, const TextStyle& style) {
    return m_Texts->Get(text, style);
}

bool RenderContext::GetGlyphRun(std::string_view text, const TextStyle& style, GlyphRun& run) {
    return m_Texts->GetRun(text, style, run);
}

bool RenderContext::GlyphRunPending(std::string_view text, const TextStyle& style) const {
    return m_Texts->RunPending(text, style);
}

Vec2 RenderContext::MeasureText(std::string_view text, const TextStyle& style) {
    return m_Texts->Measure(text, style);
}

// Places the unit square's corners around the pivot, turns them and moves them to the position.
// For a 2 x 1 draw at the origin with pivot (0.5, 0.5) turned by 90 degrees, TL starts at (-1,
// -0.5) and ends at (-0.5, 1), the lower left on screen.
std::array<Vec2, 4> RenderContext::QuadCorners(const TextureDraw& draw) {
    const float r = draw.rotation * kDegToRad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // Counter-clockwise on screen is clockwise in y-down coordinates.
    auto place = [&](float u, float v) {
        const float x = (u - draw.pivot.x) * draw.size.x;
        const float y = (v - draw.pivot.y) * draw.size.y;
        return Vec2{draw.position.x + x * cs + y * sn, draw.position.y - x * sn + y * cs};
    };
    return {place(0, 0), place(1, 0), place(1, 1), place(0, 1)};
}

UvRect RenderContext::FlippedSource(const TextureDraw& draw) {
    UvRect uv = draw.source;
    if (draw.flipX) std::swap(uv.u0, uv.u1);
    if (draw.flipY) std::swap(uv.v0, uv.v1);
    return uv;
}

void RenderContext::DrawTexture(SDL_Texture* texture, const TextureDraw& draw) {
    if (m_Sprites->IsAwaited(texture)) return;
    if (m_Discarding) return;
    if (draw.size.x <= 0.0f || draw.size.y <= 0.0f || draw.color.a <= 0.0f) return;
    // A quad takes rotation, mirroring and the batch; what remains is an SDL copy or a filled
    // rectangle. A plain draw without a texture goes to FillRect, which does its own batching.
    if (draw.rotation != 0.0f || draw.flipX || draw.flipY || (m_Batching && texture)) {
        DrawQuad(texture, QuadCorners(draw), FlippedSource(draw), draw.color, draw.blend);
        return;
    }
    const SDL_FRect dst{draw.position.x - draw.pivot.x * draw.size.x,
                        draw.position.y - draw.pivot.y * draw.size.y, draw.size.x, draw.size.y};
    if (!texture) {
        FillRect({dst.x, dst.y, dst.w, dst.h}, draw.color);
        return;
    }
    // An empty clip is not passed on to SDL, which would still apply the previous one, so it is
    // tested here.
    if (CurrentClip().Empty()) return;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    const UvRect& uv = draw.source;
    // From fractions to texels: u from 0.25 to 0.75 of a 128 wide texture gives x 32 and width 64.
    const SDL_Rect src{static_cast<int>(std::lround(uv.u0 * width)), static_cast<int>(std::lround(uv.v0 * height)),
                       static_cast<int>(std::lround((uv.u1 - uv.u0) * width)),
                       static_cast<int>(std::lround((uv.v1 - uv.v0) * height))};
    const SDL_Color c = ToSdl(draw.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, ToSdl(draw.blend));
    SDL_RenderCopyF(m_Renderer, texture, &src, &dst);
    ++m_Stats.drawCalls;
}

void RenderContext::DrawQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const UvRect& source,
                             Color color, BlendMode blend) {
    if (m_Sprites->IsAwaited(texture)) return;
    if (m_Discarding) return;
    if (color.a <= 0.0f) return;
    if (texture && !m_Batching && CopyAxisAligned(texture, corners, source, color, blend)) return;
    const SDL_Color c = ToSdl(color);
    const float us[4] = {source.u0, source.u1, source.u1, source.u0};
    const float vs[4] = {source.v0, source.v0, source.v1, source.v1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, c, {us[i], vs[i]}};
    SubmitGeometry(texture, vertices, 4, kQuadIndices, 6, blend);
}

// Returns true when nothing is left to draw, whether the quad was copied or clipped away, and
// false when the caller must use triangles.
bool RenderContext::CopyAxisAligned(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                                    const UvRect& source, Color color, BlendMode blend) {
    // An upright rectangle (mirrored or not) is a plain copy: cheaper than triangles everywhere, and the
    // software renderer's triangle path allocates scratch surfaces.
    constexpr float kEps = 1e-3f;
    const bool upright =
        std::abs(corners[0].y - corners[1].y) < kEps && std::abs(corners[3].y - corners[2].y) < kEps &&
        std::abs(corners[0].x - corners[3].x) < kEps && std::abs(corners[1].x - corners[2].x) < kEps;
    if (!upright) return false;
    const bool mirroredX = corners[1].x < corners[0].x;
    const bool mirroredY = corners[3].y < corners[0].y;
    // A mirrored quad showing a mirrored source looks unmirrored, so a flip is needed when just
    // one of the two is reversed.
    const bool flipX = mirroredX != (source.u1 < source.u0);
    const bool flipY = mirroredY != (source.v1 < source.v0);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Only unscaled copies: a scaled, blended copy costs the software renderer a scratch surface and
    // is slower there than the triangle path.
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    // 64 pixels showing u 0 to 0.5 of a 128 wide texture give 64 / (0.5 * 128) = 1. The copy is
    // taken up to one percent off.
    const float scaleX = std::abs(corners[1].x - corners[0].x) / (std::abs(source.u1 - source.u0) * width);
    const float scaleY = std::abs(corners[3].y - corners[0].y) / (std::abs(source.v1 - source.v0) * height);
    if (std::abs(scaleX - 1.0f) > 0.01f || std::abs(scaleY - 1.0f) > 0.01f) return false;
    if (CurrentClip().Empty()) return true;
    const float u0 = std::min(source.u0, source.u1);
    const float v0 = std::min(source.v0, source.v1);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * width)), static_cast<int>(std::lround(v0 * height)),
                       static_cast<int>(std::lround(std::abs(source.u1 - source.u0) * width)),
                       static_cast<int>(std::lround(std::abs(source.v1 - source.v0) * height))};
    const SDL_FRect dst{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y),
                        std::abs(corners[1].x - corners[0].x), std::abs(corners[3].y - corners[0].y)};
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, ToSdl(blend));
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopyF(m_Renderer, texture, &src, &dst);
    else
        SDL_RenderCopyExF(m_Renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++m_Stats.drawCalls;
    return true;
}

void RenderContext::DrawTextureFilled(SDL_Texture* texture, const TextureDraw& draw, const ImageFill& fill) {
    if (m_Sprites->IsAwaited(texture)) return;
    if (m_Discarding) return;
    if (fill.amount <= 0.0f || draw.color.a <= 0.0f) return;
    // Past this line the amount lies strictly between 0 and 1; a full image needs no polygon and
    // may take the cheaper copy.
    if (fill.amount >= 1.0f) return DrawTexture(texture, draw);
    Vec2 unit[kMaxFillVertices];
    const int n = FillPolygon(fill, unit, kMaxFillVertices);
    const std::array<Vec2, 4> corners = QuadCorners(draw);
    const UvRect uv = FlippedSource(draw);
    const SDL_Color c = ToSdl(draw.color);
    m_ScratchVertices.clear();
    m_ScratchIndices.clear();
    // The same unit point places the vertex and picks its texel, so the image is uncovered and not
    // squeezed.
    for (int i = 0; i < n; ++i) {
        const Vec2 p = AtUnit(corners, unit[i].x, unit[i].y);
        m_ScratchVertices.push_back(
            {{p.x, p.y}, c, {uv.u0 + (uv.u1 - uv.u0) * unit[i].x, uv.v0 + (uv.v1 - uv.v0) * unit[i].y}});
    }
    // A fan around vertex 0: five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < n; ++i) {
        m_ScratchIndices.push_back(0);
        m_ScratchIndices.push_back(i);
        m_ScratchIndices.push_back(i + 1);
    }
    SubmitGeometry(texture, m_ScratchVertices.data(), n, m_ScratchIndices.data(),
                   static_cast<int>(m_ScratchIndices.size()), draw.blend);
}

void RenderContext::DrawGeometry(SDL_Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
    if (m_Discarding) return;
    // Converted in chunks through the fixed scratch buffer, so any size draws without allocating.
    if (!indices.empty()) {
        // An index may point at any vertex, so the indexed form converts them all at once.
        m_ScratchVertices.clear();
        for (const Vertex& v : vertices)
            m_ScratchVertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        SubmitGeometry(texture, m_ScratchVertices.data(), static_cast<int>(m_ScratchVertices.size()),
                       indices.data(), static_cast<int>(indices.size()), blend);
        return;
    }
    SDL_Vertex chunk[48];
    // 48 is a multiple of 3, so no triangle is split between chunks. 100 vertices go out as 48, 48
    // and 3, and the last one, short of a triangle, is dropped.
    for (std::size_t start = 0; start + 3 <= vertices.size(); start += 48) {
        const std::size_t count = std::min<std::size_t>(48, (vertices.size() - start) / 3 * 3);
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& v = vertices[start + i];
            chunk[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
        }
        SubmitGeometry(texture, chunk, static_cast<int>(count), nullptr, 0, blend);
    }
}

void RenderContext::SubmitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, BlendMode blend) {
    if (CurrentClip().Empty()) return;
    if (m_Batching) {
        Batch(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    Submit(texture, vertices, vertexCount, indices, indexCount, blend);
}

void RenderContext::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, BlendMode blend) {
    if (texture) {
        // The colours are in the vertices; a tint left on the texture by a plain copy would be
        // multiplied in.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(m_Renderer, ToSdl(blend));
    }
    SDL_RenderGeometry(m_Renderer, texture, vertices, vertexCount, indices, indexCount);
    ++m_Stats.drawCalls;
}

void RenderContext::Batch(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, BlendMode blend) {
    // Plain triangles sample a white texture: the GL driver then runs one shader for them and textured
    // ones alike (a software driver compiles every shader it meets at start-up, milliseconds each).
    if (!texture) texture = WhiteTexture();
    const int triangleIndices = indices ? indexCount : vertexCount;
    // Too big for the batch's fixed buffers: drawn on its own.
    if (vertexCount > kMaxBatchVertices || triangleIndices > kMaxBatchIndices) {
        FlushBatch();
        Submit(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    const bool sameState = !m_BatchVertices.empty() && texture == m_BatchTexture && blend == m_BatchBlend;
    const bool fits = m_BatchVertices.size() + static_cast<std::size_t>(vertexCount) <= kMaxBatchVertices &&
                      m_BatchIndices.size() + static_cast<std::size_t>(triangleIndices) <= kMaxBatchIndices;
    if (!sameState || !fits) {
        // Must run before the two assignments, since it submits with the old texture and blend.
        FlushBatch();
        m_BatchTexture = texture;
        m_BatchBlend = blend;
    }
    // Incoming indices count from 0, so they are shifted past the vertices already waiting: a
    // second quad's 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
    const int base = static_cast<int>(m_BatchVertices.size());
    m_BatchVertices.insert(m_BatchVertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < triangleIndices; ++i) m_BatchIndices.push_back(base + (indices ? indices[i] : i));
}

// The batch keeps a bare texture pointer, so a texture must outlive the flush that follows its
// draw. Clearing keeps the buffers' capacity.
void RenderContext::FlushBatch() {
    if (m_BatchVertices.empty()) return;
    Submit(m_BatchTexture, m_BatchVertices.data(), static_cast<int>(m_BatchVertices.size()),
           m_BatchIndices.data(), static_cast<int>(m_BatchIndices.size()), m_BatchBlend);
    m_BatchVertices.clear();
    m_BatchIndices.clear();
    m_BatchTexture = nullptr;
}

void RenderContext::FillRect(const ScreenRect& rect, Color color) {
    if (m_Discarding) return;
    if (rect.Empty() || color.a <= 0.0f || CurrentClip().Empty()) return;
    const SDL_Color c = ToSdl(color);
    if (m_Batching) {
        // Untextured triangles join the batch of other plain fills.
        const SDL_Vertex quad[4] = {{{rect.x, rect.y}, c, {0, 0}},
                                    {{rect.Right(), rect.y}, c, {0, 0}},
                                    {{rect.Right(), rect.Bottom()}, c, {0, 0}},
                                    {{rect.x, rect.Bottom()}, c, {0, 0}}};
        // Clip and discarding are already tested, so this goes to Batch directly. All corners use
        // (0, 0), as the white texture is the same everywhere.
        Batch(nullptr, quad, 4, kQuadIndices, 6, BlendMode::Alpha);
        return;
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(m_Renderer, &r);
    ++m_Stats.drawCalls;
}

SDL_Texture* RenderContext::WhiteTexture() {
    // Made on first use. A failure returns null and is tried again at the next call; Batch then
    // goes on with no texture.
    if (m_White) return m_White;
    // Not a power of two on either side, like nearly every sprite and text: the same sampler state.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWhiteSide, kWhiteSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    m_White = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    if (!m_White) return nullptr;
    m_Stats.AddTexture(TextureKind::Placeholder, kWhiteSide, kWhiteSide);
    SDL_SetTextureBlendMode(m_White, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_White, SDL_ScaleModeLinear);
    return m_White;
}

void RenderContext::PushClip(const ScreenRect& rect) {
    const ScreenRect clipped = CurrentClip().Intersect(rect);
    // The depth counts on past the stack's size so that pushes and pops stay paired; CurrentClip
    // then uses the deepest stored rectangle.
    if (m_ClipDepth < kMaxClipDepth) m_ClipStack[m_ClipDepth] = clipped;
    ++m_ClipDepth;
    ApplyClip();
}

void RenderContext::PopClip() {
    if (m_ClipDepth > 0) --m_ClipDepth;
    ApplyClip();
}

ScreenRect RenderContext::CurrentClip() const {
    if (m_ClipDepth == 0) return {0.0f, 0.0f, m_View.outputSize.x, m_View.outputSize.y};
    return m_ClipStack[std::min(m_ClipDepth, kMaxClipDepth) - 1];
}

// Called after the stack has changed. The flush still draws under the old clip because Submit does
// not consult CurrentClip and SDL holds the old rectangle until the end.
void RenderContext::ApplyClip() {
    // What was batched under the old clip is drawn under it.
    FlushBatch();
    if (m_ClipDepth == 0) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Empty clips are not handed to SDL (some back ends read an empty rectangle as "no clip"); the draw
    // calls skip themselves instead.
    const ScreenRect clip = CurrentClip();
    if (clip.Empty()) return;
    // Rounds outward so that partly covered pixels are kept: x 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int y0 = static_cast<int>(std::floor(clip.y));
    const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(clip.Right())) - x0,
                     static_cast<int>(std::ceil(clip.Bottom())) - y0};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void RenderContext::BeginFrame(const CameraView& view, bool probe) {
    FlushBatch();
    m_View = view;
    m_ClipDepth = 0;
    // A probe frame starts out discarding, so its lookups run while nothing is drawn. Assigning
    // also clears what a lookup set in the frame before.
    m_Discarding = probe;
    m_MaskRects.clear();
    m_Texts->SetFillingOverFrames(true);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void RenderContext::HoldText(std::string_view text, const TextStyle& style) {
    m_Texts->Hold(text, style);
}

void RenderContext::ReleaseText(std::string_view text, const TextStyle& style) {
    m_Texts->Unhold(text, style);
}

void RenderContext::PrepareTextsLater(TextPreparer& preparer) {
    // The pointer is kept without ownership: a preparer destroyed before its turn must first be
    // taken out with ForgetTextPreparer.
    m_Preparers.push_back(&preparer);
}

void RenderContext::ForgetTextPreparer(TextPreparer& preparer) {
    // Entries before m_PreparerNext have been asked and are not read again; erasing among them
    // would shift the position of the next one.
    const auto first = m_Preparers.begin() + static_cast<std::ptrdiff_t>(m_PreparerNext);
    m_Preparers.erase(std::remove(first, m_Preparers.end(), &preparer), m_Preparers.end());
}

long long RenderContext::WorkDone() const {
    return m_Stats.textureUploads + m_Stats.bandUploads + m_Stats.rasterisations + m_Stats.rasterLoads +
           m_Stats.textRenders + m_Stats.textureDestroys;
}

void RenderContext::PrepareTextsAhead() {
    if (m_PreparerNext == m_Preparers.size()) return;
    // A frame that already loaded, drew or uploaded something puts preparation off, but at most
    // kMaxBusyFrames times in a row, so the queue still moves in a long busy stretch.
    if (WorkDone() != m_WorkAtFrameStart && m_BusyFrames < kMaxBusyFrames) {
        ++m_BusyFrames;
        return;
    }
    m_BusyFrames = 0;
    const long long rendersBefore = m_Stats.textRenders;
    // A preparer may queue itself again (its number's atlas still filling): asked in a later frame.
    const std::size_t queued = m_Preparers.size();
    // The render limit is tested between preparers, so one may go over it. m_PreparerNext moves on
    // before PrepareTexts is entered, which leaves the asked entry out of what ForgetTextPreparer
    // erases during that call.
    for (int asked = 0; asked < kPreparersPerFrame && m_PreparerNext < queued &&
                        m_Stats.textRenders - rendersBefore < kPreparedRendersPerFrame;
         ++asked)
        m_Preparers[m_PreparerNext++]->PrepareTexts(*this);
    if (m_PreparerNext == m_Preparers.size() && m_PreparerNext > 0) {
        // Keeps its capacity: the next panel built queues without allocating.
        m_Preparers.clear();
        m_PreparerNext = 0;
    }
}

// The order matters. The flush comes first, so that the batch no longer points at textures the
// caches and the pool may let go in their EndFrame. Texts are prepared before the text cache ends
// its frame, and WorkDone is sampled after all of it so that this method's own work does not make
// the next frame look busy.
void RenderContext::EndFrame() {
    FlushBatch();
    m_Sprites->EndFrame(m_Stats.frames);
    PrepareTextsAhead();
    m_Texts->EndFrame(m_Stats.frames);
    m_TexturePool->EndFrame(m_Stats.frames);
    m_Texts->SetFillingOverFrames(false);
    TrimHeapAfterReleases();
    m_WorkAtFrameStart = WorkDone();
    ++m_Stats.frames;
}

void RenderContext::TrimHeapAfterReleases() {
    // Texture pixels (the software GL driver's, the rasters' surfaces) are freed into the C heap, which
    // keeps the pages resident when they sit between live blocks; trimming hands them back. Off the
    // main thread: it walks every arena.
#if defined(__GLIBC__)
    if (m_Stats.textureReleasedBytes - m_TrimmedAtReleased < kTrimAfterBytes) return;
    m_TrimmedAtReleased = m_Stats.textureReleasedBytes;
    m_Workers->Post([] { malloc_trim(0); });
#endif
}

}  // namespace engine
