/*
 * Clips screen rectangles and keeps the account of texture memory, one tally per kind plus an
 * overall peak. Making a texture takes the same path as changing its kind and adds an upload;
 * destroying one mirrors that with a destroy count and released bytes.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    const float left = std::max(x, o.x);
    const float top = std::max(y, o.y);
    const float right = std::min(Right(), o.Right());
    const float bottom = std::min(Bottom(), o.Bottom());
    // Disjoint inputs are clamped so that Empty() holds: spans 0..10 and 15..20 give 10 - 15 = -5,
    // hence width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

namespace {

long long PixelBytes(int width, int height) {
    // Widened before multiplying: 32768 x 32768 x 4 overflows a 32-bit int.
    return static_cast<long long>(width) * static_cast<long long>(height) * 4;
}

}  // namespace

void RenderStats::AddTexture(const TextureKind kind, const int width, const int height) {
    ++textureUploads;
    KeepTexture(kind, width, height);
}

void RenderStats::KeepTexture(const TextureKind kind, const int width, const int height) {
    TextureTally& tally = textures[static_cast<std::size_t>(kind)];
    ++tally.count;
    tally.bytes += PixelBytes(width, height);
    tally.peakBytes = std::max(tally.peakBytes, tally.bytes);
    texturePeakBytes = std::max(texturePeakBytes, TextureBytes());
}

// When a texture changes kind, call this before KeepTexture, or the overall peak can count it
// twice.
void RenderStats::ForgetTexture(const TextureKind kind, const int width, const int height) {
    TextureTally& tally = textures[static_cast<std::size_t>(kind)];
    tally.count = std::max(0LL, tally.count - 1);
    tally.bytes = std::max(0LL, tally.bytes - PixelBytes(width, height));
}

void RenderStats::RemoveTexture(const TextureKind kind, const int width, const int height) {
    ++textureDestroys;
    ForgetTexture(kind, width, height);
    textureReleasedBytes += PixelBytes(width, height);
}

long long RenderStats::TextureBytes() const {
    long long bytes = 0;
    for (const TextureTally& tally : textures) bytes += tally.bytes;
    return bytes;
}

}  // namespace engine
